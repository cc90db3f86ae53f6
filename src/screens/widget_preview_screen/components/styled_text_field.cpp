/*
 * Stacks a label over an outlined field and exposes the inner line edit, through which callers
 * read the text and connect to its signals.
 */
#include "screens/widget_preview_screen/components/styled_text_field.h"

#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/outlined_field.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace Gallery {

StyledTextField::StyledTextField(const QString &label, const QString &hint, const QString &prefixIcon, QWidget *parent)
    : QWidget(parent), m_field(new OutlinedField(prefixIcon, GalleryStyle::bodyLarge)) {
    // Created on this widget, the layout becomes the parent-giver for the label and for m_field,
    // which was constructed without a parent.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new GalleryLabel(label, GalleryTheme::font(GalleryStyle::bodyMedium, QFont::Medium)));
    m_field->lineEdit()->setPlaceholderText(hint);
    column->addWidget(m_field);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QLineEdit *StyledTextField::lineEdit() const { return m_field->lineEdit(); }

} // namespace Gallery
