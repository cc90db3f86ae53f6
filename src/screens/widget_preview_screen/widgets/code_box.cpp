#include "screens/widget_preview_screen/widgets/code_box.h"

#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QFontDatabase>
#include <QPainter>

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
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(codeFontSize);
    // The application's style sheet sets every widget's font size; this
    // box's own rule wins over it.
    setStyleSheet(QStringLiteral("QLabel { color: %1; font-family: \"%2\"; font-size: %3px; background: transparent; }")
                      .arg(QColor(grey).name(), mono.family())
                      .arg(codeFontSize));
    // Ignored: a long unbroken line must not make the preview wider than the
    // device's screen; the box takes the screen's width and wraps inside it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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
