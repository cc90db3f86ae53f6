/*
 * Builds a row of one-digit fields that work as a single entry. Each edit reports to boxChanged,
 * which moves the focus on and emits the joined digits once the row is full.
 */
#include "screens/widget_preview_screen/components/pin_input.h"

#include "screens/widget_preview_screen/components/outlined_field.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace Gallery {

PinInput::PinInput(int length, QWidget *parent) : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(GalleryStyle::pinGap);
    row->addStretch();
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), this);
    for (int i = 0; i < length; ++i) {
        auto *field = new OutlinedField(QString(), GalleryStyle::titleLarge);
        field->setPadding(4, 12);
        field->setFixedWidth(GalleryStyle::pinBoxWidth);
        QLineEdit *edit = field->lineEdit();
        edit->setMaxLength(1);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(digits);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        // textEdited reports the user's edits but not setText, so boxes filled by code neither
        // move the focus nor emit.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString &text) { boxChanged(i, text); });
        m_boxes.append(edit);
        row->addWidget(field);
    }
    row->addStretch();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PinInput::boxChanged(int index, const QString &text) {
    // Clearing a box leaves the focus where it is, and the last box has no next one.
    if (text.size() == 1 && index < length() - 1) m_boxes[index + 1]->setFocus(Qt::OtherFocusReason);
    QString pin;
    for (const QLineEdit *box : m_boxes) pin += box->text();
    // A box holds at most one digit, so with four boxes a single gap gives 3 and nothing is
    // emitted.
    if (pin.size() == length()) emit completed(pin);
}

} // namespace Gallery
