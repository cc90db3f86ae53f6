/*
 * Fills the sheet frame's content column with a padded title, a wrapping message and a widget
 * supplied by the caller.
 */
#include "screens/widget_preview_screen/components/styled_bottom_sheet.h"

#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QVBoxLayout>

using namespace GalleryStyle;

namespace Gallery {

StyledBottomSheet::StyledBottomSheet(const QString &title, const QString &message, QWidget *content, QWidget *parent)
    : SheetFrame(8, 8, parent) {
    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(new GalleryLabel(title, GalleryTheme::font(titleLarge, QFont::Bold)));
    column->addSpacing(8);
    auto *messageLabel = new GalleryLabel(message, GalleryTheme::font(bodyMedium), &GalleryTheme::mutedText);
    messageLabel->setWordWrap(true);
    column->addWidget(messageLabel);
    column->addSpacing(16);
    column->addWidget(content);
    // The parameter hides the method of the same name, hence this->. Adding the column here also
    // gives its widgets the sheet as their parent, which is how the caller's content becomes
    // owned.
    this->content()->addLayout(column);
}

} // namespace Gallery
