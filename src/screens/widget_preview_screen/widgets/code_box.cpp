#include "screens/widget_preview_screen/widgets/code_box.h"

#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace GalleryStyle;

namespace {
constexpr int kPadding = 16;
} // namespace

CodeBox::CodeBox(const QString &code, QWidget *parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(code);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    setDrawnScale(1.0);
    // Ignored: a long unbroken line must not make the preview wider than the
    // device's screen; the box takes the screen's width and wraps inside it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CodeBox::setDrawnScale(double scale) {
    const int size = std::max(codeFontSize, int(std::ceil(codeMinimumDrawnFontSize / scale - 1e-6)));
    if (size == m_fontPixelSize) return; // restyling costs a polish
    m_fontPixelSize = size;
    // The application's style sheet sets every widget's font size; this
    // box's own rule wins over it.
    setStyleSheet(QStringLiteral("QLabel { color: %1; font-family: \"%2\"; font-size: %3px; background: transparent; }")
                      .arg(QColor(grey).name(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family())
                      .arg(size));
}

void CodeBox::paintEvent(QPaintEvent *event) {
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(grey900));
        p.drawRoundedRect(QRectF(rect()), codeBoxRadius, codeBoxRadius);
    }
    QLabel::paintEvent(event);
}
