/*
 * Puts the name and the close button in one row; the name takes the spare width, which keeps the
 * button at the right edge, and closing is left to whoever receives closeRequested.
 */
#include "screens/project_details/widgets/project_details_app_bar.h"

#include "kit/kit.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

ProjectDetailsAppBar::ProjectDetailsAppBar(const QString &projectName, QWidget *parent)
    : QWidget(parent), m_close(Kit::iconButton(QStringLiteral("close"), QStringLiteral("Close"))) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(ThemeMetrics::padding * 2, 20, ThemeMetrics::padding * 2, ThemeMetrics::spacing);
    auto *name = Kit::label(projectName, Kit::TextRole::Title);
    name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(name, 1);
    row->addWidget(m_close);
    connect(m_close, &QToolButton::clicked, this, &ProjectDetailsAppBar::closeRequested);
}
