/*
 * Turns a list of items into a column of buttons inside a sheet frame. The sheet does not close
 * itself: a press emits closeRequested, and whoever is connected to it does the closing.
 */
#include "screens/widget_preview_screen/components/action_sheet.h"

#include "screens/widget_preview_screen/components/action_sheet_button.h"

#include <QVBoxLayout>

namespace Gallery {

ActionSheet::ActionSheet(const QList<ActionSheetItem> &actions, const QString &cancelLabel, QWidget *parent)
    : SheetFrame(8, 16, parent) {
    auto *column = new QVBoxLayout;
    column->setContentsMargins(16, 0, 16, 8);
    column->setSpacing(8);
    for (const ActionSheetItem &item : actions) {
        auto *button = new ActionSheetButton(item.label, item.icon,
                                             item.isDestructive ? ActionSheetButton::Kind::Destructive
                                                                : ActionSheetButton::Kind::Plain);
        // The callback is copied into the lambda, so the caller's list need not outlive the
        // constructor. An item with an empty callback just asks to close.
        connect(button, &QAbstractButton::clicked, this, [this, onPressed = item.onPressed] {
            emit closeRequested();
            if (onPressed) onPressed();
        });
        column->addWidget(button);
    }
    auto *cancel = new ActionSheetButton(cancelLabel, QString(), ActionSheetButton::Kind::Cancel);
    connect(cancel, &QAbstractButton::clicked, this, &ActionSheet::closeRequested);
    column->addWidget(cancel);
    content()->addLayout(column);
}

// Searches by type, so the cancel button is in the list too.
QList<ActionSheetButton *> ActionSheet::buttons() const { return findChildren<ActionSheetButton *>(); }

} // namespace Gallery
