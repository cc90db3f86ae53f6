#pragma once

#include "screens/widget_preview_screen/components/action_sheet_item.h"
#include "screens/widget_preview_screen/components/sheet_frame.h"

#include <QList>

namespace Gallery {

class ActionSheetButton;

// A sheet of full-width action buttons with a cancel button last. Pressing
// an item asks to close the sheet first, then runs the item's action; the
// cancel button only asks to close it.
class ActionSheet : public SheetFrame {
    Q_OBJECT
public:
    ActionSheet(const QList<ActionSheetItem> &actions, const QString &cancelLabel, QWidget *parent = nullptr);

    QList<ActionSheetButton *> buttons() const;

signals:
    void closeRequested();
};

} // namespace Gallery
