#include "generators/utils/form_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/dart_names.h"
#include "generators/utils/string_utils.h"
#include "generators/utils/template_file.h"

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Role { Skip, Descend, Input };

// Nested objects and object arrays are descended into, scalar arrays skipped,
// every other field is one text input, booleans included.
Role roleOf(const Field &field) {
    if (field.hasFields()) return Role::Descend;
    return field.isList ? Role::Skip : Role::Input;
}

// Names come from the raw key and its direct parent's key only, never the path.
QString controllerName(const QString &key, const QString *parent) {
    return DartNames::identifier(parent ? *parent + u"_"_s + key + u"Controller"_s : key + u"Controller"_s);
}

QString initialValuePath(const QString &key, const QString *parent) {
    const QString member = DartNames::identifier(key);
    return parent ? u"initialData?."_s + DartNames::identifier(*parent) + u"?."_s + member
                  : u"initialData?."_s + member;
}

bool isNumber(const Field &field) { return field.type == u"int" || field.type == u"double"; }

// Room for the lines around each input and card besides their templates: the
// controller, the construction and the names filled in.
constexpr qsizetype kLinesPerInput = 320;
constexpr qsizetype kLinesPerCard = 120;

// About the size of the form's text, from the number of inputs and cards. A
// wide sample makes a form of tens of megabytes; growing to that step by step
// would copy the text and touch new memory several times over.
qsizetype estimatedSize(const Schema &schema, qsizetype inputSize, qsizetype cardSize) {
    qsizetype size = 0;
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip:
            break;
        case Role::Descend:
            size += cardSize + kLinesPerCard + estimatedSize(*field.fields, inputSize, cardSize);
            break;
        case Role::Input:
            size += inputSize + kLinesPerInput;
            break;
        }
    }
    return size;
}

} // namespace

FormGenerator::FormGenerator(QString modelName, const Schema &schema)
    : m_modelName(std::move(modelName)), m_schema(schema) {}

QString FormGenerator::generate() const {
    // The three walks write straight into the output between the pieces.
    static const QStringList form =
        CodeTemplate::sections(TemplateFile::read(u"form.tmpl"), {u"CONTROLLERS", u"INPUTS", u"CONSTRUCTION"});
    QString out;
    out.reserve(form.join(QString()).size() + estimatedSize(m_schema,
                                                            inputTemplate().size() + numberCheckTemplate().size(),
                                                            cardTemplate().join(QString()).size()));
    CodeTemplate::append(out, form[0], {{u"N", m_modelName}, {u"S", StringUtils::snakeCase(m_modelName)}});
    writeControllers(out, m_schema, nullptr);
    out += form[1];
    writeInputs(out, m_schema, nullptr);
    CodeTemplate::append(out, form[2], {{u"N", m_modelName}});
    writeConstruction(out, m_schema, nullptr);
    out += form[3];
    return out;
}

void FormGenerator::writeControllers(QString &out, const Schema &schema, const QString *parent) {
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip:
            break;
        case Role::Descend:
            writeControllers(out, *field.fields, &key);
            break;
        case Role::Input:
            out += u"    final "_s + controllerName(key, parent) + u" = useTextEditingController(\n"_s;
            out += u"      text: "_s + initialValuePath(key, parent) + u"?.toString() ?? '',\n"_s;
            out += u"    );\n"_s;
            break;
        }
    }
}

const QStringList &FormGenerator::cardTemplate() {
    static const QStringList card = CodeTemplate::sections(TemplateFile::read(u"form_card.tmpl"), {u"INPUTS"});
    return card;
}

const QString &FormGenerator::inputTemplate() {
    static const QString input = TemplateFile::read(u"form_input.tmpl");
    return input;
}

const QString &FormGenerator::numberCheckTemplate() {
    static const QString numberCheck = TemplateFile::read(u"form_number_check.tmpl");
    return numberCheck;
}

// A titled card per nested object; per input a required check (which never
// fires for a field whose sample was null) and, for numbers, a number check.
void FormGenerator::writeInputs(QString &out, const Schema &schema, const QString *parent) {
    const QStringList &card = cardTemplate();
    const QString &input = inputTemplate();
    const QString &numberCheck = numberCheckTemplate();
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip:
            break;
        case Role::Descend: {
            CodeTemplate::append(out, card[0], {{u"LABEL", DartNames::labelText(key)}});
            writeInputs(out, *field.fields, &key);
            out += card[1];
            break;
        }
        case Role::Input:
            CodeTemplate::append(out, input,
                                 {{u"CONTROLLER", controllerName(key, parent)},
                                  {u"LABEL", DartNames::labelText(key)},
                                  {u"NULLABLE", field.isNullable ? u"true" : u"false"},
                                  {u"NUMBER_CHECK", isNumber(field) ? numberCheck : QString()}});
            break;
        }
    }
}

// The raw key names the constructor argument; a nested object is built with
// its class name ("List" for an object array).
void FormGenerator::writeConstruction(QString &out, const Schema &schema, const QString *parent) {
    const QString indent(20, u' ');
    for (const auto &[key, field] : schema) {
        switch (roleOf(field)) {
        case Role::Skip:
            break;
        case Role::Descend:
            out += indent + DartNames::identifier(key) + u": "_s + field.type + u"(\n"_s;
            writeConstruction(out, *field.fields, &key);
            out += indent + u"),\n"_s;
            break;
        case Role::Input: {
            const QString controller = controllerName(key, parent);
            out += indent + DartNames::identifier(key) + u": "_s;
            if (field.type == u"int")
                out += u"int.parse("_s + controller + u".text),\n"_s;
            else if (field.type == u"double")
                out += u"double.parse("_s + controller + u".text),\n"_s;
            else if (field.type == u"bool")
                out += controller + u".text.toLowerCase() == 'true',\n"_s;
            else
                out += controller + u".text,\n"_s;
            break;
        }
        }
    }
}
