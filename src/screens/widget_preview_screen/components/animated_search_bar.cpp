/*
 * Animates a search box between a round button and a wide field. toggle flips the flag and sends
 * the animator to 0 or 1; its valueChanged signal runs follow, which shows or hides the field and
 * fixes the widget's new size. That resize places the children again, and paintEvent draws the
 * pill behind them.
 */
#include "screens/widget_preview_screen/components/animated_search_bar.h"

#include "kit/kit_paint.h"
#include "kit/progress_animator.h"
#include "screens/widget_preview_screen/components/glyph_button.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QLineEdit>
#include <QPainter>
#include <cmath>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kGlyph = 15;
} // namespace

AnimatedSearchBar::AnimatedSearchBar(const QString &hint, int expandedWidth, QWidget *parent)
    : QWidget(parent), m_animator(new ProgressAnimator(this, searchMs, easeInOut())),
      m_button(new GlyphButton(QStringLiteral("search"), kGlyph, searchHeight - 2, this)), m_field(new QLineEdit(this)),
      m_expandedWidth(expandedWidth) {
    GalleryTheme::styleField(m_field, bodyMedium);
    m_field->setFrame(false);
    m_field->setPlaceholderText(hint);
    m_field->setTextMargins(8, 0, 8, 0);
    m_field->hide();
    // textEdited reports the user's typing only; a setText from code raises no textChanged.
    connect(m_field, &QLineEdit::textEdited, this, &AnimatedSearchBar::textChanged);
    connect(m_button, &QAbstractButton::clicked, this, &AnimatedSearchBar::toggle);
    connect(m_animator, &ProgressAnimator::valueChanged, this, &AnimatedSearchBar::follow);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Sets the collapsed size now, before the animator has sent its first signal.
    follow();
}

double AnimatedSearchBar::animatedWidth() const {
    // With 50 collapsed and 250 expanded, a value of 0.5 gives 150.
    return searchCollapsedWidth + (m_expandedWidth - searchCollapsedWidth) * m_animator->value();
}

// isHidden reads the field's own state; isVisible would also be false while a parent is hidden.
bool AnimatedSearchBar::isFieldShown() const { return !m_field->isHidden(); }

void AnimatedSearchBar::toggle() {
    m_expanded = !m_expanded;
    m_button->setIcon(m_expanded ? QStringLiteral("close") : QStringLiteral("search"));
    m_animator->animateTo(m_expanded ? 1.0 : 0.0);
}

QSize AnimatedSearchBar::sizeHint() const { return {int(std::ceil(animatedWidth())) + 2, searchHeight}; }

void AnimatedSearchBar::follow() {
    m_field->setVisible(animatedWidth() > searchFieldMinWidth);
    // The size is whole pixels but the pill is painted at its fractional width, so a step that
    // leaves the size alone still needs the update below.
    setFixedSize(sizeHint());
    update();
}

void AnimatedSearchBar::resizeEvent(QResizeEvent *event) {
    m_button->move(1, 1);
    // QRect's right() is the last pixel inside, so one more starts the field just past the button;
    // it ends 3 px short of the right edge.
    m_field->setGeometry(m_button->geometry().right() + 1, 1, width() - m_button->width() - 4, height() - 2);
    QWidget::resizeEvent(event);
}

void AnimatedSearchBar::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(theme.surface);
    p.setPen(QPen(KitPaint::withOpacity(theme.outline, 0.2), 1));
    const double radius = searchHeight / 2.0;
    p.drawRoundedRect(QRectF(0, 0, animatedWidth() + 2, height()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace Gallery
