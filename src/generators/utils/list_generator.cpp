#include "generators/utils/list_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/dart_names.h"
#include "generators/utils/string_utils.h"
#include "generators/utils/template_file.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one shape of every data action: await the CRUD call, then close the
// dialog and refresh the list, or show the failure in a snack bar.
QString action(int indent, QStringView call, QStringView c) {
    static const QString dataAction = TemplateFile::read(u"list_data_action.tmpl");
    const QString text = CodeTemplate::fill(dataAction, {{u"C", c}, {u"CALL", call}});
    const QString pad(indent, u' ');
    QString out;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) out += pad + line + u'\n';
    return out;
}

// The create and edit dialogs: the form in a box whose submit runs the action.
QString formDialogs(const QString &n, const QString &c) {
    static const QString text = TemplateFile::read(u"list_form_dialog.tmpl");
    QString out = CodeTemplate::fill(text, {{u"METHOD", u"_showCreateDialog(BuildContext context, WidgetRef ref)"},
                                            {u"N", n},
                                            {u"TITLE", u"Create"},
                                            {u"INITIAL_DATA", u""},
                                            {u"ACTION", action(24, u"create(data)", c)}});
    const QString editMethod = u"_showEditDialog(BuildContext context, WidgetRef ref, "_s + n + u" item)"_s;
    CodeTemplate::append(out, text,
                         {{u"METHOD", editMethod},
                          {u"N", n},
                          {u"TITLE", u"Edit"},
                          {u"INITIAL_DATA", u"                      initialData: item,\n"},
                          {u"ACTION", action(24, u"update(item.id.toString(), data)", c)}});
    return out;
}

} // namespace

ListGenerator::ListGenerator(QString modelName, const Schema &schema)
    : m_modelName(std::move(modelName)), m_schema(schema) {}

QString ListGenerator::generate() const {
    static const QString listView = TemplateFile::read(u"list.tmpl");
    const QString c = StringUtils::camelCase(m_modelName);
    return CodeTemplate::fill(listView, {{u"N", m_modelName},
                                         {u"C", c},
                                         {u"S", StringUtils::snakeCase(m_modelName)},
                                         {u"FORM_DIALOGS", formDialogs(m_modelName, c)},
                                         {u"DELETE_ACTION", action(14, u"delete(item.id.toString())", c)},
                                         {u"BULK_ACTION", action(14, u"bulkDelete(ids)", c)},
                                         {u"TITLES", headerTitles()},
                                         {u"DETAILS", details()}});
}

// The first key is the bold title, the second the subtitle, whatever their types.
QString ListGenerator::headerTitles() const {
    static const QString titleText = TemplateFile::read(u"list_title.tmpl");
    QString out;
    if (!m_schema.empty())
        out += CodeTemplate::fill(titleText, {{u"MEMBER", DartNames::memberName(m_schema[0].first)},
                                              {u"STYLE", u"Theme.of(context).textTheme.titleMedium?.copyWith(\n"
                                                         u"                  fontWeight: FontWeight.bold,\n"
                                                         u"                )"}});
    if (m_schema.size() >= 2) {
        out += u"              const SizedBox(height: 4),\n"_s;
        out += CodeTemplate::fill(titleText, {{u"MEMBER", DartNames::memberName(m_schema[1].first)},
                                              {u"STYLE", u"Theme.of(context).textTheme.bodyMedium"}});
    }
    return out;
}

// Every key after the first two: a nested block for objects (and object
// arrays), a field row for scalars, nothing for scalar arrays; a gap after each.
QString ListGenerator::details() const {
    QString out;
    for (std::size_t i = 2; i < m_schema.size(); ++i) {
        const auto &[key, field] = m_schema[i];
        if (field.hasFields() || !field.isList) {
            out += field.hasFields() ? u"          _buildNestedField(\n"_s : u"          _buildField(\n"_s;
            out += u"            context,\n"_s;
            out += u"            '"_s + DartNames::labelText(key) + u"',\n"_s;
            out += u"            item."_s + DartNames::memberName(key) + u",\n"_s;
            out += u"          ),\n"_s;
        }
        out += u"          const SizedBox(height: 8),\n"_s;
    }
    return out;
}
