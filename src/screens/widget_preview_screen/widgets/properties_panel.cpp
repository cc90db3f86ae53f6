/*
 * Builds a side column with a header button above a body that can be hidden. The constructor and
 * the button both change the state through setCollapsed, which keeps the flag, the visibility of
 * title and body, the tooltip and the width in step. The button itself is never hidden there, so a
 * collapsed panel can be opened again.
 */
#include "screens/widget_preview_screen/widgets/properties_panel.h"

#include "kit/kit.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ThemeMetrics;

PropertiesPanel::PropertiesPanel(const WidgetExample *, const QVariantMap &, QWidget *parent)
    : QWidget(parent), m_toggle(Kit::iconButton(QStringLiteral("tune"), QString())),
      m_title(Kit::label(QStringLiteral("Properties"), Kit::TextRole::Strong)), m_body(new QWidget) {
    auto *column = new QVBoxLayout(this);
    // The one pixel on the left is left for the border that paintEvent draws.
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(spacing, spacing, spacing, spacing);
    header->setSpacing(spacing);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setCollapsed(!m_collapsed); });
    header->addWidget(m_toggle);
    header->addWidget(m_title, 1);
    column->addLayout(header);

    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(Kit::divider());
    auto *empty = Kit::label(QStringLiteral("No editable properties"), Kit::TextRole::Muted);
    empty->setAlignment(Qt::AlignCenter);
    bodyColumn->addSpacing(padding);
    bodyColumn->addWidget(empty);
    column->addWidget(m_body);
    column->addStretch();
    // Sets the starting state once all parts exist: before this call the flag is false and the
    // panel has no fixed width.
    setCollapsed(true);
}

void PropertiesPanel::setCollapsed(bool collapsed) {
    m_collapsed = collapsed;
    m_title->setVisible(!collapsed);
    m_body->setVisible(!collapsed);
    // The tooltip names what the next click will do, not the present state.
    m_toggle->setToolTip(collapsed ? QStringLiteral("Show properties") : QStringLiteral("Hide properties"));
    // Collapsed: as wide as the button with its margins and the border.
    setFixedWidth(collapsed ? 1 + 2 * spacing + m_toggle->sizeHint().width() : GalleryStyle::sidePanelWidth);
}

// A left border in the divider colour.
void PropertiesPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, 1, height()), AppTheme::current().colors.divider);
}
