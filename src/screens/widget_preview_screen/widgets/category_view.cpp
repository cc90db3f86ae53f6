/*
 * Shows one category as a clickable header above its entry rows. Two conditions decide whether a
 * row shows: the category's expanded flag and the row's own search match; toggle() and setSearch()
 * each change one of them and leave applyVisibility() to combine both. The header is a bare widget
 * that this view paints through an event filter. The category is held by reference, so it must
 * outlive the view.
 */
#include "screens/widget_preview_screen/widgets/category_view.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/press_tracker.h"
#include "screens/widget_preview_screen/models/widget_category.h"
#include "screens/widget_preview_screen/widgets/example_row.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace ThemeMetrics;

namespace {
constexpr int kHeaderHeight = 48;
constexpr int kPadH = 16;
} // namespace

CategoryView::CategoryView(const WidgetCategory &category, QWidget *parent)
    : QWidget(parent), m_category(category), m_header(new QWidget), m_tracker(new PressTracker(m_header)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header->setFixedHeight(kHeaderHeight);
    m_header->setAccessibleName(category.name);
    m_header->installEventFilter(this);
    m_tracker->setEnabled(true);
    connect(m_tracker, &PressTracker::clicked, this, &CategoryView::toggle);
    column->addWidget(m_header);
    for (const WidgetExample &example : category.examples) {
        auto *row = new ExampleRow(example);
        connect(row, &ExampleRow::clicked, this, &CategoryView::exampleSelected);
        m_rows.append(row);
        // m_matches runs parallel to m_rows, index for index; starting at true lets toggle() show
        // every row before any search has run.
        m_matches.append(true);
        column->addWidget(row);
    }
}

QString CategoryView::name() const { return m_category.name; }

void CategoryView::toggle() {
    m_expanded = !m_expanded;
    applyVisibility();
    // The arrow depends on the expanded flag, and showing or hiding rows does not by itself
    // repaint the header.
    m_header->update();
}

void CategoryView::setSearch(const QString &search) {
    const QString needle = search.toLower();
    bool any = false;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const WidgetExample &example = m_rows[i]->example();
        // Both sides are lowered, so "BUT" finds a title such as "Button". An empty needle is
        // contained in any string, which turns every match back on.
        m_matches[i] = example.title.toLower().contains(needle) || example.description.toLower().contains(needle);
        any = any || m_matches[i];
    }
    // The isEmpty() test matters for a category without entries: the loop never sets `any`, yet
    // the header must stay when there is no search.
    setVisible(search.isEmpty() || any);
    applyVisibility();
}

void CategoryView::setSelected(const WidgetExample *example) {
    // Entries are compared by address, so an equal copy would not be marked; nullptr deselects
    // every row.
    for (ExampleRow *row : m_rows) row->setSelected(&row->example() == example);
}

QList<ExampleRow *> CategoryView::visibleRows() const {
    QList<ExampleRow *> rows;
    // isHidden() reads the row's own flag, whereas isVisible() would also be false while a parent
    // is hidden.
    for (ExampleRow *row : m_rows)
        if (!row->isHidden()) rows.append(row);
    return rows;
}

void CategoryView::applyVisibility() {
    // A match does not open a closed category, but it is remembered, so opening it later shows
    // just the matching rows.
    for (qsizetype i = 0; i < m_rows.size(); ++i) m_rows[i]->setVisible(m_expanded && m_matches[i]);
}

// The header paints itself here: icon, bold name and the open/closed arrow.
bool CategoryView::eventFilter(QObject *watched, QEvent *event) {
    // Everything except the header's paint event goes on to the base class, so presses and keys
    // still reach the header.
    if (watched != m_header || event->type() != QEvent::Paint) return QWidget::eventFilter(watched, event);
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(m_header);
    p.setRenderHint(QPainter::Antialiasing);
    const int h = m_header->height();
    Icons::paint(p, QRectF(kPadH, (h - iconSize) / 2.0, iconSize, iconSize), m_category.icon, c.primary);
    QFont bold = p.font();
    bold.setPixelSize(baseFontPixelSize);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(c.onBackground);
    p.drawText(QRect(kPadH + iconSize + 12, 0, m_header->width(), h), Qt::AlignLeft | Qt::AlignVCenter,
               m_category.name);
    Icons::paint(p, QRectF(m_header->width() - kPadH - iconSize, (h - iconSize) / 2.0, iconSize, iconSize),
                 m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"), c.onBackground);
    if (m_header->hasFocus()) KitPaint::focusRing(p, QRectF(m_header->rect()), cornerRadius);
    // Returning true stops the event here, so the header's own paintEvent() does not run after
    // this drawing.
    return true;
}
