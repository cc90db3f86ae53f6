#include "screens/widget_preview_screen/widgets/properties_panel.h"

#include "kit/icon_label.h"
#include "kit/kit.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace ThemeMetrics;

PropertiesPanel::PropertiesPanel(const WidgetExample *, const QVariantMap &, QWidget *parent) : QWidget(parent) {
    setFixedWidth(GalleryStyle::sidePanelWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(padding, padding, padding, padding);
    header->setSpacing(spacing);
    header->addWidget(new IconLabel(QStringLiteral("tune"), iconSize, &ThemeColors::onBackground));
    header->addWidget(Kit::label(QStringLiteral("Properties"), Kit::TextRole::Strong), 1);
    column->addLayout(header);
    column->addWidget(Kit::divider());
    auto *empty = Kit::label(QStringLiteral("No editable properties"), Kit::TextRole::Muted);
    empty->setAlignment(Qt::AlignCenter);
    column->addSpacing(padding);
    column->addWidget(empty);
    column->addStretch();
}

// A left border in the divider colour.
void PropertiesPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(QRect(0, 0, 1, height()), AppTheme::current().colors.divider);
}
