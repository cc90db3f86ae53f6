/*
 * Draws a text either on one line or wrapped, in a fixed colour or a theme role. Wrapped text goes
 * through layoutLines both when heightForWidth measures it and when paintEvent draws it, so the
 * height asked for matches the lines painted. Unwrapped text is left to drawText, where the line
 * height only affects the size hint.
 */
#include "screens/widget_preview_screen/components/gallery_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace Gallery {

namespace {

// Lays the text out in lines of at most `width`; returns the total height.
double layoutLines(QTextLayout &layout, double width, double lineHeight) {
    layout.beginLayout();
    double y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before height() is read, since this call is what fills the line
        // with text.
        line.setLineWidth(width);
        // The extra space is split above and below: a 20 px line at factor 1.5 gains 10, so its
        // text moves down 5 and the next line starts at 30.
        const double extra = line.height() * (lineHeight - 1);
        line.setPosition(QPointF(0, y + extra / 2));
        y += line.height() + extra;
    }
    layout.endLayout();
    return y;
}

} // namespace

GalleryLabel::GalleryLabel(const QString &text, const QFont &font, QColor GalleryTheme::*role, QWidget *parent)
    : QWidget(parent), m_text(text), m_font(font), m_role(role) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GalleryLabel::setColor(const QColor &color) {
    m_color = color;
    update();
}

void GalleryLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void GalleryLabel::setWordWrap(bool wrap) {
    m_wrap = wrap;
    QSizePolicy policy = sizePolicy();
    // Layouts call heightForWidth only when the policy carries this flag.
    policy.setHeightForWidth(wrap);
    setSizePolicy(policy);
    updateGeometry();
}

void GalleryLabel::setLineHeight(double factor) {
    m_lineHeight = factor;
    updateGeometry();
}

QSize GalleryLabel::sizeHint() const {
    const QFontMetricsF metrics(m_font);
    const double width = std::ceil(metrics.horizontalAdvance(m_text)) + 1;
    if (!m_wrap) return {int(width), int(std::ceil(metrics.height() * m_lineHeight))};
    // Caps the preferred width of wrapped text at 320; a layout may still give another width and
    // ask for the height again.
    const int w = int(qMin(width, 320.0));
    return {w, heightForWidth(w)};
}

QSize GalleryLabel::minimumSizeHint() const {
    if (!m_wrap) return sizeHint();
    // Allows wrapped text to be squeezed to 40 px wide and one line high.
    return {40, int(std::ceil(QFontMetricsF(m_font).height() * m_lineHeight))};
}

int GalleryLabel::heightForWidth(int width) const {
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    return int(std::ceil(layoutLines(layout, width, m_lineHeight)));
}

void GalleryLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    // A valid fixed colour wins; without one the role is dereferenced, so it must not be null.
    p.setPen(m_color.isValid() ? m_color : GalleryTheme::of(this).*m_role);
    p.setFont(m_font);
    if (!m_wrap) {
        p.drawText(rect(), int(m_alignment), m_text);
        return;
    }
    QTextLayout layout(m_text, m_font);
    // The option gets only the horizontal part; vertical centring is done through top below, where
    // 30 px of text in a 50 px widget starts at 10.
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double height = layoutLines(layout, width(), m_lineHeight);
    const double top = (m_alignment & Qt::AlignVCenter) ? (this->height() - height) / 2 : 0;
    layout.draw(&p, QPointF(0, top));
}

} // namespace Gallery
