/*
 * Lays out and paints one row by hand: an icon at the left, one or two lines of text, and a real
 * child widget at the right edge. Painting, size hints and the child's placement share the same
 * padding and gap constants, so they must change together. Setters store the new value, then call
 * updateGeometry() if the size may depend on it and update() to repaint. Presses are left to a
 * PressTracker, whose enabled flag doubles as the row's clickable state.
 */
#include "kit/list_tile.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/press_tracker.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QAbstractButton>
#include <QPainter>

using namespace ThemeMetrics;

namespace {
constexpr int kHorizontalPadding = 12;
constexpr int kGap = 14;
constexpr int kLineGap = 2;
} // namespace

ListTile::ListTile(const QString &title, QWidget *parent) : ListTile(QString(), title, QString(), parent) {}

ListTile::ListTile(const QString &iconName, const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), m_iconName(iconName), m_title(title), m_subtitle(subtitle), m_press(new PressTracker(this)) {
    setAttribute(Qt::WA_Hover);
    connect(m_press, &PressTracker::clicked, this, &ListTile::clicked);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ListTile::setTitle(const QString &title) {
    // Compared before m_title is overwritten: the trailing widget takes the new title only while
    // its accessible name still equals the old one, so a name set by other code survives.
    if (m_trailing && m_trailing->accessibleName() == m_title) m_trailing->setAccessibleName(title);
    m_title = title;
    updateGeometry();
    update();
}

void ListTile::setSubtitle(const QString &subtitle) {
    m_subtitle = subtitle;
    updateGeometry();
    update();
}

void ListTile::setLeadingIcon(const QString &name) {
    m_iconName = name;
    updateGeometry();
    update();
}

void ListTile::setTrailing(QWidget *widget) {
    // The QPointer reads null after the delete, and also if the widget is destroyed elsewhere.
    // Passing null just empties the slot.
    delete m_trailing;
    m_trailing = widget;
    if (widget) {
        // A control with no words of its own (a switch) is named by the row.
        auto *control = qobject_cast<QAbstractButton *>(widget);
        if (control && control->text().isEmpty() && control->accessibleName().isEmpty())
            control->setAccessibleName(m_title);
        // setParent() hides the widget, so without show() it would stay invisible in a tile
        // already on screen.
        widget->setParent(this);
        widget->show();
    }
    placeTrailing();
    updateGeometry();
    update();
}

void ListTile::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    QAccessible::State changed;
    // This state marks which flag changed, not its new value, so it is true on deselecting too.
    changed.selected = true;
    notifyStateChanged(this, changed);
    update();
}

QAccessible::Role ListTile::accessibleRole() const {
    return isClickable() ? QAccessible::Button : QAccessible::ListItem;
}

void ListTile::addAccessibleState(QAccessible::State &state) const {
    state.selectable = isClickable();
    state.selected = m_selected;
}

void ListTile::setClickable(bool clickable) { m_press->setEnabled(clickable); }

bool ListTile::isClickable() const { return m_press->isEnabled(); }

QFont ListTile::titleFont() const {
    QFont f = font();
    f.setPixelSize(baseFontPixelSize);
    f.setWeight(m_selected ? QFont::Bold : QFont::Normal);
    return f;
}

QFont ListTile::subtitleFont() const {
    QFont f = font();
    f.setPixelSize(smallFontPixelSize);
    return f;
}

int ListTile::textLeft() const { return kHorizontalPadding + (m_iconName.isEmpty() ? 0 : iconSize + kGap); }

// In a tile 300 wide with a trailing widget 50 wide, the text ends at 300 - 12 - (50 + 14) = 224,
// while placeTrailing() puts the widget at 300 - 12 - 50 = 238, which leaves the gap of 14.
int ListTile::textRight() const {
    const int trailing = m_trailing ? m_trailing->sizeHint().width() + kGap : 0;
    return width() - kHorizontalPadding - trailing;
}

QSize ListTile::sizeHint() const {
    QFont bold = titleFont();
    bold.setWeight(QFont::Bold); // so selecting a tile never changes its hint
    const int text =
        qMax(QFontMetrics(bold).horizontalAdvance(m_title), QFontMetrics(subtitleFont()).horizontalAdvance(m_subtitle));
    const int trailing = m_trailing ? m_trailing->sizeHint().width() + kGap : 0;
    const int height = m_subtitle.isEmpty() ? listTileHeight : listTileTwoLineHeight;
    // A trailing widget taller than the standard row stretches it, with half of spacing left above
    // and below.
    const int trailingHeight = m_trailing ? m_trailing->sizeHint().height() + spacing : 0;
    return {textLeft() + text + trailing + kHorizontalPadding, qMax(height, trailingHeight)};
}

QSize ListTile::minimumSizeHint() const { return {textLeft() + kHorizontalPadding + 40, sizeHint().height()}; }

void ListTile::resizeEvent(QResizeEvent *event) {
    placeTrailing();
    QWidget::resizeEvent(event);
}

void ListTile::placeTrailing() {
    if (!m_trailing) return;
    const QSize s = m_trailing->sizeHint();
    m_trailing->setGeometry(width() - kHorizontalPadding - s.width(), (height() - s.height()) / 2, s.width(),
                            s.height());
}

void ListTile::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    p.setPen(Qt::NoPen);
    if (m_selected) {
        p.setBrush(c.selectedTint);
        p.drawRoundedRect(box, cornerRadius, cornerRadius);
    }
    // Painted translucent over the selected tint, so a selected row still shows hover and press.
    if (m_press->isEnabled() && (underMouse() || m_press->isPressed())) {
        p.setBrush(KitPaint::withOpacity(c.onSurface, m_press->isPressed() ? 0.10 : 0.05));
        p.drawRoundedRect(box, cornerRadius, cornerRadius);
    }

    const bool enabled = isEnabled();
    const QColor accent = !enabled ? c.mutedText : m_selected ? c.secondary : c.mutedText;
    if (!m_iconName.isEmpty())
        Icons::paint(p, QRectF(kHorizontalPadding, (height() - iconSize) / 2.0, iconSize, iconSize), m_iconName,
                     accent);

    const int left = textLeft();
    // Clamped because a tile narrower than its icon, paddings and trailing widget would give a
    // negative width.
    const int width = qMax(0, textRight() - left);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics subtitleMetrics(subtitleFont());
    // Both lines are centred as one block: a 20 px title and a 16 px subtitle make 20 + 2 + 16 =
    // 38, so in a height of 64 the title starts at 13 and the subtitle at 13 + 20 + 2 = 35.
    const int block = titleMetrics.height() + (m_subtitle.isEmpty() ? 0 : kLineGap + subtitleMetrics.height());
    int y = (height() - block) / 2;
    p.setFont(titleFont());
    p.setPen(!enabled ? c.mutedText : m_selected ? c.secondary : c.onBackground);
    p.drawText(QRect(left, y, width, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_title, Qt::ElideRight, width));
    if (!m_subtitle.isEmpty()) {
        y += titleMetrics.height() + kLineGap;
        p.setFont(subtitleFont());
        p.setPen(c.mutedText);
        p.drawText(QRect(left, y, width, subtitleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, width));
    }
    if (hasFocus()) KitPaint::focusRing(p, box, cornerRadius);
}
