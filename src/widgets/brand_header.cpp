/*
 * Stacks a row with the logo and the name above a divider, and attaches a badge to the name's
 * label.
 */
#include "widgets/brand_header.h"

#include "kit/badge.h"
#include "kit/kit.h"
#include "theme/theme_metrics.h"
#include "widgets/app_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BrandHeader::BrandHeader(QWidget *parent) : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Room above the name for its badge.
    auto *brand = new QHBoxLayout;
    brand->setContentsMargins(ThemeMetrics::spacing, 12, 0, ThemeMetrics::padding);
    brand->setSpacing(12);
    brand->addWidget(new AppLogo(40));
    auto *name = Kit::label(QStringLiteral("Pendrel"), Kit::TextRole::Title);
    brand->addWidget(name);
    // Takes up the spare width, so the logo and the name stay together at the left.
    brand->addStretch();
    // The column is already installed on this widget, so adding the row makes the header the
    // parent of the logo and the label.
    column->addLayout(brand);
    (new Badge(QStringLiteral("Pre-Beta"), this))->attachTo(name);
    column->addSpacing(4);
    column->addWidget(Kit::divider());
}
