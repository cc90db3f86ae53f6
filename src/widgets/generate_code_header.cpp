/*
 * Lays out the two actions of the section with their Stop buttons, the step line and the log's
 * heading. Clicks leave as signals and start nothing here; the busy looks change only through
 * setGenerating() and setRegenerating(). Each action has its own pair of buttons, so both may be
 * busy at once.
 */
#include "widgets/generate_code_header.h"

#include "kit/busy_button.h"
#include "kit/kit.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

BusyButton *actionButton(const QString &label, const QString &busyLabel, const QString &icon, Kit::ButtonKind kind) {
    auto *button = new BusyButton(label, busyLabel);
    button->setKind(kind);
    button->setIconName(icon);
    // A fixed size policy keeps the button at its size hint, leaving spare width to the stretch at
    // the end of the row.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QPushButton *stopButton() {
    QPushButton *button = Kit::button(QStringLiteral("Stop"), Kit::ButtonKind::Danger, QStringLiteral("stop"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(ThemeMetrics::fieldHeight + 4);
    // Hidden until its action runs; a hidden button takes no room in the row.
    button->hide();
    return button;
}

} // namespace

GenerateCodeHeader::GenerateCodeHeader(QWidget *parent)
    : QWidget(parent), m_generate(actionButton(QStringLiteral("Generate Code"), QStringLiteral("Generating Code..."),
                                               QStringLiteral("code"), Kit::ButtonKind::Primary)),
      m_regenerate(actionButton(QStringLiteral("Regenerate Firebase Files"), QStringLiteral("Regenerating Firebase..."),
                                QStringLiteral("refresh"), Kit::ButtonKind::Raised)),
      m_stopGenerate(stopButton()), m_stopRegenerate(stopButton()),
      m_step(Kit::label(QString(), Kit::TextRole::Muted)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(Kit::label(QStringLiteral("Generate Code"), Kit::TextRole::Title));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(ThemeMetrics::spacing);
    buttons->addWidget(m_generate);
    buttons->addWidget(m_stopGenerate);
    buttons->addSpacing(ThemeMetrics::padding);
    buttons->addWidget(m_regenerate);
    buttons->addWidget(m_stopRegenerate);
    buttons->addStretch();
    column->addLayout(buttons);

    m_step->hide();
    column->addWidget(m_step);
    column->addWidget(Kit::label(QStringLiteral("Generation Log"), Kit::TextRole::Heading));

    connect(m_generate, &QPushButton::clicked, this, &GenerateCodeHeader::generateRequested);
    connect(m_regenerate, &QPushButton::clicked, this, &GenerateCodeHeader::regenerateRequested);
    connect(m_stopGenerate, &QPushButton::clicked, this, &GenerateCodeHeader::stopGenerateRequested);
    connect(m_stopRegenerate, &QPushButton::clicked, this, &GenerateCodeHeader::stopRegenerateRequested);
}

void GenerateCodeHeader::setGenerating(bool generating) {
    m_generate->setBusy(generating);
    m_stopGenerate->setVisible(generating);
    // Enabled anew at each change of state, so a button disabled during one run can be used in the
    // next.
    m_stopGenerate->setEnabled(true);
    // The step line describes the run that has just ended, so it goes with it.
    if (!generating) setStep(QString());
}

// Leaves the step line alone, as a generation may be running at the same time.
void GenerateCodeHeader::setRegenerating(bool regenerating) {
    m_regenerate->setBusy(regenerating);
    m_stopRegenerate->setVisible(regenerating);
    m_stopRegenerate->setEnabled(true);
}

void GenerateCodeHeader::setStep(const QString &text) {
    m_step->setText(text);
    m_step->setVisible(!text.isEmpty());
}
