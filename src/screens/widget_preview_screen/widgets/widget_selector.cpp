/*
 * Builds a search field above a scrolling column of category views, one for each category and in
 * catalogue order. The search text and the selected example are handed down to every view, and a
 * pick in a view is passed up as this widget's own signal. A pick sets no selection here; that
 * waits for the owner's call to setSelected.
 */
#include "screens/widget_preview_screen/widgets/widget_selector.h"

#include "kit/icons.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/widget_category.h"
#include "screens/widget_preview_screen/widgets/category_view.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

WidgetSelector::WidgetSelector(const std::vector<WidgetCategory> &catalogue, QWidget *parent)
    : QWidget(parent), m_search(new QLineEdit) {
    setFixedWidth(GalleryStyle::sidePanelWidth);
    auto *column = new QVBoxLayout(this);
    // The one pixel on the right is left for the border that paintEvent draws.
    column->setContentsMargins(0, 0, 1, 0);
    column->setSpacing(0);

    m_search->setPlaceholderText(QStringLiteral("Search widgets..."));
    m_search->setAccessibleName(QStringLiteral("Search widgets"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), &ThemeColors::mutedText), QLineEdit::LeadingPosition)
        ->setText(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    // Relies on the clear button's action being the newest in the list, so this has to follow
    // setClearButtonEnabled before another action is added.
    m_search->actions().constLast()->setText(QStringLiteral("Clear search")); // the clear button's name
    auto *searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(ThemeMetrics::padding, ThemeMetrics::padding, ThemeMetrics::padding,
                                  ThemeMetrics::spacing);
    searchRow->addWidget(m_search);
    column->addLayout(searchRow);

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, ThemeMetrics::padding);
    rows->setSpacing(0);
    for (const WidgetCategory &category : catalogue) {
        auto *view = new CategoryView(category);
        connect(view, &CategoryView::exampleSelected, this, &WidgetSelector::exampleSelected);
        m_categories.append(view);
        rows->addWidget(view);
    }
    // Takes the spare height, so that a short list stays together at the top.
    rows->addStretch();
    auto *scroll = new QScrollArea;
    // The list follows the width of the scroll area. With the horizontal bar switched off, content
    // wider than that could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        for (CategoryView *view : m_categories) view->setSearch(text);
    });
}

void WidgetSelector::setSelected(const WidgetExample *example) {
    // Each view is told, not just the one with the example, so the view that held the previous
    // selection hears of the change too.
    for (CategoryView *view : m_categories) view->setSelected(example);
}

// A right border in the divider colour.
void WidgetSelector::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::current().colors.divider);
}
