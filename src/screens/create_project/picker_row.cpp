/*
 * Lays out a labelled row with a choice text and a button, plus an error line below. The row does
 * not handle the button's click itself: its user connects to chooseButton() and reports back
 * through setChoice() or setError().
 */
#include "screens/create_project/picker_row.h"

#include "kit/kit.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PickerRow::PickerRow(const QString &label, const QString &prompt, const QString &buttonIcon, QWidget *parent)
    : QWidget(parent), m_prompt(prompt), m_row(new QHBoxLayout), m_choice(Kit::label(QString())),
      m_choose(Kit::button(QStringLiteral("Choose"), Kit::ButtonKind::Outlined, buttonIcon)),
      m_error(Kit::label(QString(), Kit::TextRole::Error)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(Kit::label(label, Kit::TextRole::Strong));
    m_row->setSpacing(ThemeMetrics::padding);
    m_choice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_choice->setMinimumWidth(0);
    // With the width hint ignored, a long path cannot widen the form; the tooltip carries the full
    // text.
    m_choice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_row->addWidget(m_choice, 1);
    m_choose->setCursor(Qt::PointingHandCursor);
    m_choose->setAccessibleName(QStringLiteral("Choose ") + label); // the rows' buttons all say "Choose"
    m_row->addWidget(m_choose);
    column->addLayout(m_row);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    // Puts the row into its empty state, with the prompt shown and the error hidden; it needs the
    // labels created above.
    setChoice(QString());
}

void PickerRow::setLeading(QWidget *widget) { m_row->insertWidget(0, widget); }

void PickerRow::setChoice(const QString &text) {
    // Every call clears the message, so an error for the new choice has to be set afterwards.
    setError(QString());
    m_choice->setText(text.isEmpty() ? m_prompt : text);
    m_choice->setToolTip(text);
    Kit::setTextRole(m_choice, text.isEmpty() ? Kit::TextRole::Muted : Kit::TextRole::Body);
}

QString PickerRow::shownText() const { return m_choice->text(); }

void PickerRow::setError(const QString &message) {
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// Visibility is asked relative to this row, so a set message is returned even while the row itself
// is not on screen.
QString PickerRow::errorText() const { return m_error->isVisibleTo(this) ? m_error->text() : QString(); }
