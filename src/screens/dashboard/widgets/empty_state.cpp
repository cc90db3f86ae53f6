/*
 * Centres an icon, a heading and a button in a column, and turns the button's click into
 * createRequested, leaving the reaction to whoever connects to it.
 */
#include "screens/dashboard/widgets/empty_state.h"

#include "kit/icon_label.h"
#include "kit/kit.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

EmptyState::EmptyState(QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setSpacing(ThemeMetrics::padding);
    // This stretch and the one at the end share the spare height equally, which keeps the content
    // in the vertical middle.
    column->addStretch();
    column->addWidget(new IconLabel(QStringLiteral("folder_off"), 64, &ThemeColors::mutedText), 0, Qt::AlignHCenter);
    column->addWidget(Kit::label(QStringLiteral("No Projects Created"), Kit::TextRole::Heading), 0, Qt::AlignHCenter);
    auto *create = Kit::button(QStringLiteral("Create New Project"), Kit::ButtonKind::Primary, QStringLiteral("add"));
    create->setCursor(Qt::PointingHandCursor);
    connect(create, &QPushButton::clicked, this, &EmptyState::createRequested);
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addStretch();
}
