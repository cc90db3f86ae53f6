/*
 * Wraps a line edit as a form field, keeping its text as the value whichever input is shown. A
 * switch writes "true" or "false" into the hidden edit, while other kinds show the edit itself
 * above an error label that validate fills.
 */
#include "screens/codegen/preview_form_field.h"

#include "kit/kit.h"
#include "kit/material_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

PreviewFormField::PreviewFormField(Kind kind, const QString &label, QLineEdit *controller, Validator validator,
                                   QWidget *parent)
    : QWidget(parent), m_controller(controller), m_validator(std::move(validator)) {
    if (kind == Kind::Switch) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->addWidget(Kit::label(label), 1);
        m_switch = new MaterialSwitch;
        // Set before toggled is connected, so the original text stays until the switch is toggled:
        // an empty text shows as off but remains empty.
        m_switch->setChecked(controller->text().toLower() == u"true");
        row->addWidget(m_switch);
        controller->setParent(this);
        controller->hide();
        connect(m_switch, &MaterialSwitch::toggled, controller, [controller](bool on) {
            controller->setText(on ? QStringLiteral("true") : QStringLiteral("false"));
            controller->deselect();
        });
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(Kit::label(label, Kit::TextRole::Strong));
    if (kind != Kind::Text) controller->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(controller);
    m_error = Kit::label(QString(), Kit::TextRole::Error);
    m_error->hide();
    column->addWidget(m_error);
}

bool PreviewFormField::validate() {
    // A switch has no error label and passes without asking the validator.
    if (!m_error) return true;
    const std::optional<QString> error = m_validator ? m_validator(m_controller->text()) : std::nullopt;
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_controller->setProperty("invalid", error.has_value());
    // Style sheet rules on a dynamic property take effect only when the widget is polished again.
    m_controller->style()->unpolish(m_controller);
    m_controller->style()->polish(m_controller);
    return !error;
}

// isHidden reports the label's own flag, so the text is found even while the window is not shown.
QString PreviewFormField::errorText() const { return m_error && !m_error->isHidden() ? m_error->text() : QString(); }
