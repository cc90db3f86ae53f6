/*
 * Stacks a label, an input and an error line, and passes the input's textChanged on as its own
 * signal. The error changes only in validate(), so it stays while the user types until the next
 * call.
 */
#include "screens/create_project/labeled_text_field.h"

#include "kit/kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

LabeledTextField::LabeledTextField(const QString &label, const QString &hint, QWidget *parent)
    : QWidget(parent), m_input(new QLineEdit), m_error(Kit::label(QString(), Kit::TextRole::Error)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    QLabel *title = Kit::label(label, Kit::TextRole::Strong);
    title->setBuddy(m_input); // names the field for assistive technology
    column->addWidget(title);
    m_input->setPlaceholderText(hint);
    column->addWidget(m_input);
    // A hidden widget takes no room in the layout, so the error line adds no gap until it is
    // needed.
    m_error->hide();
    column->addWidget(m_error);
    connect(m_input, &QLineEdit::textChanged, this, &LabeledTextField::textChanged);
}

QString LabeledTextField::text() const { return m_input->text(); }

QString LabeledTextField::errorText() const { return m_error->isVisible() ? m_error->text() : QString(); }

bool LabeledTextField::validate() {
    const bool ok = !m_input->text().isEmpty();
    m_error->setText(ok ? QString() : QStringLiteral("This field is required"));
    m_error->setVisible(!ok);
    // Set on success too, so that a corrected input loses its invalid state.
    Kit::setStyleProperty(m_input, "invalid", !ok);
    return ok;
}
