/*
 * Builds the labelled input and runs its error display. Message, visibility and invalid mark
 * change together in setError(), so they stay in agreement.
 */
#include "screens/shared/labeled_text_field.h"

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
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);
    connect(m_input, &QLineEdit::textChanged, this, &LabeledTextField::textChanged);
    // textEdited fires for the user's edits but not for setText(), so filling the field from code
    // leaves a message standing.
    connect(m_input, &QLineEdit::textEdited, this, [this] { setError(QString()); });
}

QString LabeledTextField::text() const { return m_input->text(); }

// isVisibleTo(this) ignores whether the field itself is on screen, so a message is still reported
// while the form is hidden.
QString LabeledTextField::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }

bool LabeledTextField::setError(const QString &message) {
    const bool ok = message.isEmpty();
    m_error->setText(message);
    m_error->setVisible(!ok);
    Kit::setStyleProperty(m_input, "invalid", !ok);
    return ok;
}
