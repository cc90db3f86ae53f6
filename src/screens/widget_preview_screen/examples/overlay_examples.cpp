/*
 * Supplies the overlay page of the gallery: dialogs, sheets, a toast and a loading indicator. Each
 * factory builds the overlay widget and puts it in a preview wrapper, so it is shown as part of
 * the page. Dialogs and the loading indicator go into DialogPreviewWrapper; the sheets and the
 * toast go into OverlayPreviewBuilder, which is also told the kind of overlay. The two dialog
 * entries come from one data record each, from which both the snippet and the live dialog are
 * made, so those two cannot drift apart. The other entries keep their snippets as separate text.
 */
#include "screens/widget_preview_screen/examples/overlay_examples.h"

#include "screens/widget_preview_screen/components/action_sheet.h"
#include "screens/widget_preview_screen/components/dialog_action.h"
#include "screens/widget_preview_screen/components/gallery_icon.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/gallery_loading_overlay.h"
#include "screens/widget_preview_screen/components/styled_bottom_sheet.h"
#include "screens/widget_preview_screen/components/gallery_styled_dialog.h"
#include "screens/widget_preview_screen/components/toast_overlay.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/widgets/dialog_preview_wrapper.h"
#include "screens/widget_preview_screen/widgets/overlay_preview_builder.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Gallery;
using namespace GalleryStyle;

namespace OverlayExamples {

namespace {

// A row for the bottom sheet, with an icon and a label. It has no side margins, so its icon lines
// up with the left edge of the content area.
QWidget *sheetRow(const QString &icon, const QString &label) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 12);
    layout->setSpacing(16);
    layout->addWidget(new GalleryIcon(icon, 24, &GalleryTheme::onSurface));
    // The stretch gives the label the remaining width and keeps the icon against the left side.
    layout->addWidget(new GalleryLabel(label, GalleryTheme::font(bodyLarge)), 1);
    return row;
}

// Stacks two rows into one content widget, places that in the sheet and the sheet in the preview.
// Each step hands its widget to the next, and the preview is what the caller receives.
QWidget *bottomSheet() {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // The rows bring their own vertical margins, so the gap between the two rows' contents is 12 +
    // 12 = 24. Spacing here would add to that.
    column->setSpacing(0);
    column->addWidget(sheetRow(QStringLiteral("image"), QStringLiteral("Gallery")));
    column->addWidget(sheetRow(QStringLiteral("camera_alt"), QStringLiteral("Camera")));
    // The type passed must fit the widget next to it; the compiler does not check that the two
    // belong together.
    return new OverlayPreviewBuilder(
        OverlayType::BottomSheet, new StyledBottomSheet(QStringLiteral("Select Option"),
                                                        QStringLiteral("Choose from the following options"), content));
}

// The list is ordinary data, built anew on each run. The third field of every item is left empty,
// so choosing one has no action set here, and the last field is true just for "Delete", which
// marks it as destructive.
QWidget *actionSheet() {
    const QList<ActionSheetItem> items = {
        {QStringLiteral("Share"), QStringLiteral("share"), {}, false},
        {QStringLiteral("Edit"), QStringLiteral("edit"), {}, false},
        {QStringLiteral("Delete"), QStringLiteral("delete"), {}, true},
    };
    // The cancel label is passed apart from the items, so it is not one of the list's entries.
    return new OverlayPreviewBuilder(OverlayType::ActionSheet, new ActionSheet(items, QStringLiteral("Cancel")));
}

// A dialog with "Cancel" and one more action, primary or destructive.
struct DialogEntry {
    // These two describe the entry in the gallery, while dialogTitle and message are the words
    // inside the dialog. For one entry they are "Styled Dialog" and "Success". The records are
    // filled by position, so reordering fields means changing both uses below.
    QString title, description;
    QString dialogTitle, message;
    // The colour is held twice: colourName is printed in the snippet after "Colors." and colour
    // paints the live dialog. A record has to give the same colour in both.
    QString icon, colourName;
    QColor colour;
    QString action;
    // Selects the style of the second action: true makes it destructive, false makes it primary.
    // "Cancel" is neither.
    bool destructive;
};

// Turns one record into a gallery entry. The snippet is filled in at once, while the dialog is
// built only when the stored lambda runs.
WidgetExample dialogExample(const DialogEntry &d) {
    // All six values go into a single arg call, which replaces the markers in one pass, so a "%1"
    // inside a message would be left alone. The texts land between single quotes in Dart code and
    // are not escaped, so they should contain no apostrophe. For the delete entry, %3 becomes
    // "delete" and %6 becomes "isDestructive", giving "isDestructive: true".
    const QString code = QStringLiteral("StyledDialog(\n"
                                        "  title: '%1',\n"
                                        "  message: '%2',\n"
                                        "  icon: Icons.%3,\n"
                                        "  iconColor: Colors.%4,\n"
                                        "  actions: [\n"
                                        "    DialogAction(\n"
                                        "      label: 'Cancel',\n"
                                        "      onPressed: () => Navigator.pop(context),\n"
                                        "    ),\n"
                                        "    DialogAction(\n"
                                        "      label: '%5',\n"
                                        "      %6: true,\n"
                                        "      onPressed: () => Navigator.pop(context),\n"
                                        "    ),\n"
                                        "  ],\n"
                                        ")")
                             .arg(d.dialogTitle, d.message, d.icon, d.colourName, d.action,
                                  d.destructive ? QStringLiteral("isDestructive") : QStringLiteral("isPrimary"));
    // The record is captured by copy because the caller passes a temporary that is gone once the
    // list is built; a reference would dangle by the time the factory runs. The two flags on the
    // second action are opposites, so it is primary or destructive but not both: "Confirm" gets
    // true, false and "Delete" gets false, true.
    return {d.title, d.description, code, [d] {
                return new DialogPreviewWrapper(
                    new StyledDialog(d.dialogTitle, d.message, d.icon, d.colour,
                                     {new DialogAction(QStringLiteral("Cancel"), false, false),
                                      new DialogAction(d.action, !d.destructive, d.destructive)}));
            }};
}

} // namespace

// The first two entries come from dialogExample; the rest are written out in full. A new dialog
// with the same two-button form needs just another record.
std::vector<WidgetExample> examples() {
    return {
        dialogExample({QStringLiteral("Styled Dialog"), QStringLiteral("Custom styled dialog with icon and actions"),
                       QStringLiteral("Success"), QStringLiteral("Operation completed successfully!"),
                       QStringLiteral("check"), QStringLiteral("green"), QColor(green), QStringLiteral("Confirm"),
                       false}),
        dialogExample({QStringLiteral("Delete Dialog"), QStringLiteral("Confirmation dialog with destructive action"),
                       QStringLiteral("Delete Item"),
                       QStringLiteral("Are you sure you want to delete this item? This action cannot be undone."),
                       QStringLiteral("delete"), QStringLiteral("red"), QColor(red), QStringLiteral("Delete"), true}),
        {QStringLiteral("Bottom Sheet"), QStringLiteral("Custom styled bottom sheet"),
         QStringLiteral("StyledBottomSheet(\n"
                        "  title: 'Select Option',\n"
                        "  message: 'Choose from the following options',\n"
                        "  content: Column(\n"
                        "    children: [\n"
                        "      ListTile(\n"
                        "        leading: Icon(Icons.image),\n"
                        "        title: Text('Gallery'),\n"
                        "        onTap: () => Navigator.pop(context),\n"
                        "      ),\n"
                        "      ListTile(\n"
                        "        leading: Icon(Icons.camera_alt),\n"
                        "        title: Text('Camera'),\n"
                        "        onTap: () => Navigator.pop(context),\n"
                        "      ),\n"
                        "    ],\n"
                        "  ),\n"
                        ")"),
         bottomSheet},
        {QStringLiteral("Action Sheet"), QStringLiteral("iOS-style action sheet"),
         QStringLiteral("ActionSheet(\n"
                        "  actions: [\n"
                        "    ActionSheetItem(label: 'Share', icon: Icons.share, onPressed: () {}),\n"
                        "    ActionSheetItem(label: 'Edit', icon: Icons.edit, onPressed: () {}),\n"
                        "    ActionSheetItem(\n"
                        "      label: 'Delete',\n"
                        "      icon: Icons.delete,\n"
                        "      isDestructive: true,\n"
                        "      onPressed: () {},\n"
                        "    ),\n"
                        "  ],\n"
                        "  cancelLabel: 'Cancel',\n"
                        ")"),
         actionSheet},
        {QStringLiteral("Toast Message"), QStringLiteral("Toast notification"),
         QStringLiteral("ToastOverlay.show(\n"
                        "  context,\n"
                        "  message: 'Action completed successfully',\n"
                        "  icon: Icons.check,\n"
                        "  backgroundColor: Colors.green,\n"
                        "  duration: Duration(seconds: 2),\n"
                        ")"),
         [] {
             // The snippet's two-second duration has no counterpart here: the toast does not
             // remove itself, so it stays visible in the preview for as long as its owner keeps
             // it.
             return new OverlayPreviewBuilder(OverlayType::Toast,
                                              new ToastOverlay(QStringLiteral("Action completed successfully"),
                                                               QStringLiteral("check"), QColor(green)));
         }},
        {QStringLiteral("Loading Overlay"), QStringLiteral("Loading indicator overlay"),
         QStringLiteral("LoadingOverlay(\n"
                        "  message: 'Loading...',\n"
                        ")"),
         [] { return new DialogPreviewWrapper(new LoadingOverlay(QStringLiteral("Loading..."))); }},
    };
}

} // namespace OverlayExamples
