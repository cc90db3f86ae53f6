/*
 * Paints equal tabs and turns mouse and key input into tabClicked with an index. Input does not
 * move the current tab: the owner answers the signal with setCurrentIndex, which repaints and
 * tells assistive technology. Painting, hit testing and the accessible rectangles all use tabRect,
 * so they agree at any width.
 */
#include "screens/project_details/widgets/underline_tab_bar.h"

#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kTabHeight = 46;
constexpr int kBarHeight = 3;

} // namespace

UnderlineTabBar::UnderlineTabBar(QStringList labels, QWidget *parent) : QWidget(parent), m_labels(std::move(labels)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void UnderlineTabBar::setCurrentIndex(int index) {
    // Setting the same index again neither repaints nor announces a change.
    if (index == m_current) return;
    m_current = index;
    QAccessibleValueChangeEvent changed(this, m_labels.value(index));
    QAccessible::updateAccessibility(&changed);
    update();
}

// Both edges are computed from the full width, so rounding leaves no gaps: 100 pixels and 3 tabs
// give edges at 0, 33, 66 and 100. The bar must have at least one label, as the count is a
// divisor.
QRect UnderlineTabBar::tabRect(int index) const {
    const int count = int(m_labels.size());
    const int left = width() * index / count, right = width() * (index + 1) / count;
    return QRect(left, 0, right - left, height());
}

QSize UnderlineTabBar::sizeHint() const { return QSize(240, kTabHeight); }

void UnderlineTabBar::paintEvent(QPaintEvent *) {
    const ThemeColors &colors = AppTheme::current().colors;
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), colors.divider);
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect tab = tabRect(i);
        const bool current = i == m_current;
        if (current && hasFocus()) painter.fillRect(tab, colors.selectedTint);
        QFont font = this->font();
        font.setPixelSize(ThemeMetrics::baseFontPixelSize);
        font.setBold(current);
        painter.setFont(font);
        KitPaint::underlinedTab(painter, tab, m_labels[i], current, kBarHeight);
    }
}

void UnderlineTabBar::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    for (int i = 0; i < m_labels.size(); ++i)
        if (tabRect(i).contains(event->position().toPoint())) emit tabClicked(i);
}

void UnderlineTabBar::keyPressEvent(QKeyEvent *event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    const int next = m_current + step;
    // Other keys, and steps past either end, go to the base class so that a parent can handle
    // them: Left on tab 0 gives -1.
    if (step == 0 || next < 0 || next >= m_labels.size()) return QWidget::keyPressEvent(event);
    emit tabClicked(next);
}
