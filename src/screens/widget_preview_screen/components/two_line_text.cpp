/*
 * Lays out a title above a subtitle and keeps the pair vertically centred in whatever height the
 * parent gives.
 */
#include "screens/widget_preview_screen/components/two_line_text.h"

#include "screens/widget_preview_screen/components/gallery_label.h"

#include <QVBoxLayout>

namespace Gallery {

TwoLineText::TwoLineText(const QString &title, const QFont &titleFont, const QString &subtitle,
                         const QFont &subtitleFont, QWidget *parent)
    : QWidget(parent) {
    // Clicks and hovers on the text go to the widget underneath, so a row or card holding it stays
    // clickable everywhere.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addStretch();
    column->addWidget(new GalleryLabel(title, titleFont));
    auto *sub = new GalleryLabel(subtitle, subtitleFont, &GalleryTheme::mutedText);
    sub->setWordWrap(true);
    column->addWidget(sub);
    column->addStretch();
}

} // namespace Gallery
