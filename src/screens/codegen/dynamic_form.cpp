/*
 * Builds an edit form from field definitions and turns what was typed into a JSON record. The
 * constructor first makes a line edit for each plain field, prefilled from the initial data, and
 * then wraps these in the visible inputs. Building and submitting find a line edit by the same
 * path key. A submit runs the validators, refuses a wholly blank form, and only then converts the
 * texts, in definition order, for the callback.
 */
#include "screens/codegen/dynamic_form.h"

#include "kit/card.h"
#include "kit/kit.h"
#include "screens/codegen/preview_data.h"
#include "screens/codegen/preview_form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using json = nlohmann::ordered_json;

DynamicForm::DynamicForm(std::vector<FieldDefinition> fields, std::function<void(const Record &)> onSubmit,
                         std::optional<Record> initialData, QWidget *parent)
    : QWidget(parent), m_fields(std::move(fields)), m_onSubmit(std::move(onSubmit)),
      m_initialData(std::move(initialData)) {
    // Must run before buildFields, which looks the line edits up by path. Both read m_fields,
    // because the parameter has already been moved from.
    initializeControllers(m_fields, nullptr);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::padding);
    buildFields(column, m_fields, nullptr);
    m_formError = Kit::label(QString(), Kit::TextRole::Error);
    m_formError->hide();
    column->addWidget(m_formError);
    // The caption depends on whether a record was given at all: an empty object still makes it
    // "Update".
    m_submit =
        Kit::button(m_initialData ? QStringLiteral("Update") : QStringLiteral("Create"), Kit::ButtonKind::Raised);
    connect(m_submit, &QPushButton::clicked, this, &DynamicForm::submit);
    column->addWidget(m_submit);
    column->addStretch(1);
}

QString DynamicForm::pathOf(const FieldDefinition &field, const FieldDefinition *parent) {
    return parent ? parent->name + u'.' + field.name : field.name;
}

// A nested field gets no line edit itself; its children do, with it as their parent. With initial
// data {"address":{"city":"Oslo"}}, the line edit "address.city" starts with the text form of
// "Oslo".
void DynamicForm::initializeControllers(const std::vector<FieldDefinition> &fields, const FieldDefinition *parent) {
    for (const FieldDefinition &field : fields) {
        if (field.isNested()) {
            if (field.children) initializeControllers(*field.children, &field);
            continue;
        }
        QString text;
        if (m_initialData && m_initialData->is_object()) {
            const json *source = &*m_initialData;
            if (parent) {
                const auto nested = m_initialData->find(parent->name.toStdString());
                // A parent that is missing or not an object leaves source null, so its children
                // start blank.
                source = nested != m_initialData->end() && nested->is_object() ? &*nested : nullptr;
            }
            if (source) {
                const auto value = source->find(field.name.toStdString());
                if (value != source->end()) text = PreviewData::text(*value);
            }
        }
        auto *controller = new QLineEdit(text, this);
        m_controllers.insert(pathOf(field, parent), controller);
    }
}

void DynamicForm::buildFields(QVBoxLayout *column, const std::vector<FieldDefinition> &fields,
                              const FieldDefinition *parent) {
    for (const FieldDefinition &field : fields) {
        if (field.isNested()) {
            auto *card = new Card;
            card->setBorderRole(&ThemeColors::divider);
            card->body()->addWidget(Kit::label(field.label, Kit::TextRole::Heading));
            if (field.children) buildFields(card->body(), *field.children, &field);
            column->addWidget(card);
            continue;
        }
        const QString path = pathOf(field, parent);
        // The validator captures its own copy of the definition, so it does not depend on the
        // vector it came from.
        auto *input = field.createFormField(m_controllers.value(path),
                                            [field](const QString &text) { return validate(field, text); });
        m_fieldWidgets.insert(path, input);
        column->addWidget(input);
    }
}

// Spaces alone are not empty here: they pass for a text field but fail for a number, as nothing is
// left after trimming. " 42 " passes as an int. An empty optional field is accepted before the
// number checks.
std::optional<QString> DynamicForm::validate(const FieldDefinition &field, const QString &text) {
    if (text.isEmpty()) {
        if (field.isRequired) return QStringLiteral("Please enter ") + field.label;
        return std::nullopt;
    }
    bool ok = true;
    if (field.type == u"int") text.trimmed().toLongLong(&ok);
    if (field.type == u"double") text.trimmed().toDouble(&ok);
    if (!ok) return QStringLiteral("Please enter a valid number");
    return std::nullopt;
}

// Falls back instead of failing: an optional int left empty becomes 0, a double 0.0. For a bool,
// "TRUE" gives true and other text, such as "yes", gives false. Other types keep the text
// untrimmed.
json DynamicForm::parseValue(const QString &text, const QString &type) {
    bool ok = false;
    if (type == u"int") {
        const qlonglong value = text.trimmed().toLongLong(&ok);
        return ok ? value : 0;
    }
    if (type == u"double") {
        const double value = text.trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    }
    if (type == u"bool") return text.toLower() == u"true";
    return text.toStdString();
}

// isHidden() reflects the explicit hide() and show() calls, so this also works while the form
// itself is not on screen.
QString DynamicForm::formError() const { return m_formError->isHidden() ? QString() : m_formError->text(); }

bool DynamicForm::submit() {
    m_formError->hide();
    bool valid = true;
    // validate() stands left of && so that every input is checked even after one has failed.
    for (PreviewFormField *field : std::as_const(m_fieldWidgets)) valid = field->validate() && valid;
    if (!valid) return false;
    // all_of is true for an empty map, so a form without inputs also lands here and gets its own
    // message. Unlike in validate, whitespace counts as blank.
    const bool blank = std::all_of(m_controllers.cbegin(), m_controllers.cend(),
                                   [](const QLineEdit *controller) { return controller->text().trimmed().isEmpty(); });
    if (blank) {
        m_formError->setText(m_controllers.isEmpty() ? QStringLiteral("This form has no fields to fill in")
                                                     : QStringLiteral("Fill in at least one field"));
        m_formError->show();
        return false;
    }
    json result = json::object();
    for (const FieldDefinition &field : m_fields) {
        if (!field.isNested()) {
            result[field.name.toStdString()] = parseValue(m_controllers.value(field.name)->text(), field.type);
            continue;
        }
        json nested = json::object();
        // A child that is itself nested is left out, and a field without children yields an empty
        // object.
        for (const FieldDefinition &child : field.children.value_or(std::vector<FieldDefinition>{}))
            if (QLineEdit *controller = m_controllers.value(pathOf(child, &field)); controller && !child.isNested())
                nested[child.name.toStdString()] = parseValue(controller->text(), child.type);
        result[field.name.toStdString()] = std::move(nested);
    }
    if (m_onSubmit) m_onSubmit(result);
    return true;
}
