/*
 * Lays out samples of the kit's widgets on one sheet, in fixed states, so that they can be looked
 * at together. Helper functions each build one block, mostly a Card with a heading, and the
 * constructor spreads the blocks over three columns. The blocks are made without a parent and get
 * one when their column's layout joins the grid. Texts and states are sample data: no signal is
 * connected here, so the buttons start no action of the sheet's own.
 */
#include "kit/kit_sheet.h"

#include "kit/badge.h"
#include "kit/busy_button.h"
#include "kit/card.h"
#include "kit/circular_spinner.h"
#include "kit/device_frame.h"
#include "kit/expansion_tile.h"
#include "kit/fading_circle_indicator.h"
#include "kit/filter_chip.h"
#include "kit/floating_action_button.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "kit/list_tile.h"
#include "kit/loading_overlay_widget.h"
#include "kit/material_switch.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "theme/theme_metrics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ThemeMetrics;
using Kit::ButtonKind;
using Kit::TextRole;

namespace {

// Returns a card that holds just its heading. What the caller adds to body() afterwards goes below
// it, so the order of the calls is the order on the card.
Card *section(const QString &title) {
    auto *card = new Card;
    card->body()->addWidget(Kit::label(title, TextRole::Heading));
    return card;
}

// Adds an empty row at the card's present end and returns it for filling. Call it when the row's
// turn comes, since widgets added to the body later land underneath. The card owns the layout from
// here on.
QHBoxLayout *row(Card *card) {
    auto *r = new QHBoxLayout;
    r->setSpacing(spacing);
    card->body()->addLayout(r);
    return r;
}

QWidget *buttons() {
    Card *card = section(QStringLiteral("Buttons"));
    QHBoxLayout *r1 = row(card);
    r1->addWidget(Kit::button(QStringLiteral("Raised"), ButtonKind::Raised, QStringLiteral("cloud")));
    r1->addWidget(Kit::button(QStringLiteral("Primary"), ButtonKind::Primary, QStringLiteral("add")));
    r1->addWidget(Kit::button(QStringLiteral("Choose"), ButtonKind::Outlined, QStringLiteral("folder_open")));
    // The stretch takes the spare width, which keeps the buttons together at the left instead of
    // spread over the card.
    r1->addStretch();
    QHBoxLayout *r2 = row(card);
    r2->addWidget(Kit::button(QStringLiteral("See Details"), ButtonKind::Text, QStringLiteral("arrow_forward")));
    r2->addWidget(Kit::button(QStringLiteral("Delete Project"), ButtonKind::Danger, QStringLiteral("delete")));
    // The one button here without an icon name, so it shows the path on which setButtonKind() sets
    // no icon.
    r2->addWidget(Kit::button(QStringLiteral("Delete"), ButtonKind::DangerText));
    QPushButton *disabled = Kit::button(QStringLiteral("Disabled"), ButtonKind::Primary, QStringLiteral("upload"));
    // Keeps its Primary kind while disabled, so both the style sheet's disabled look and the
    // icon's muted colour can be seen.
    disabled->setEnabled(false);
    r2->addWidget(disabled);
    r2->addStretch();
    card->body()->addWidget(new BusyButton(QStringLiteral("Create Project"), QStringLiteral("Creating Project...")));
    // The same two texts as the button above, this time switched to busy, so the two states can be
    // compared one under the other.
    auto *busy = new BusyButton(QStringLiteral("Create Project"), QStringLiteral("Creating Project..."));
    busy->setBusy(true);
    card->body()->addWidget(busy);
    return card;
}

QWidget *texts() {
    Card *card = section(QStringLiteral("Text and icons"));
    card->body()->addWidget(Kit::label(QStringLiteral("Project Dashboard"), TextRole::Title));
    // Passes no role and so shows the default, TextRole::Body.
    card->body()->addWidget(Kit::label(QStringLiteral("Body text on a card")));
    card->body()->addWidget(Kit::label(QStringLiteral("Muted: com.example.app"), TextRole::Muted));
    card->body()->addWidget(Kit::label(QStringLiteral("Small print"), TextRole::Small));
    card->body()->addWidget(Kit::label(QStringLiteral("This field is required"), TextRole::Error));
    // Left empty on purpose of the sample: a placeholder is visible only while the field has no
    // text.
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("Enter project name"));
    card->body()->addWidget(field);
    QHBoxLayout *icons = row(card);
    icons->addWidget(Kit::iconButton(QStringLiteral("dark_mode"), QStringLiteral("Toggle theme")));
    icons->addWidget(Kit::iconButton(QStringLiteral("close"), QStringLiteral("Close")));
    // These go through IconLabel with a role, not a fixed colour, so the glyphs are painted in the
    // theme's current muted colour. A name listed here has to be one the icon font knows, or its
    // place stays blank.
    for (const char *name : {"folder", "dashboard", "settings", "analytics", "add", "dark_mode", "light_mode", "cloud",
                             "cloud_done", "folder_open", "arrow_back", "upload", "image"})
        icons->addWidget(new IconLabel(QString::fromLatin1(name), 22, &ThemeColors::mutedText));
    icons->addStretch();
    return card;
}

QWidget *selection() {
    Card *card = section(QStringLiteral("Switches, chips and progress"));
    // Shows the switch in three states: off, on and disabled. The order in the row follows the
    // addWidget() calls, not the order of creation.
    QHBoxLayout *switches = row(card);
    auto *on = new MaterialSwitch;
    on->setChecked(true);
    auto *disabled = new MaterialSwitch;
    disabled->setEnabled(false);
    switches->addWidget(new MaterialSwitch);
    switches->addWidget(on);
    switches->addWidget(disabled);
    // Comes on top of the row's normal spacing and sets the spinners apart from the switches.
    switches->addSpacing(padding);
    switches->addWidget(new CircularSpinner);
    switches->addWidget(new CircularSpinner(smallSpinnerSize));
    switches->addStretch();
    QHBoxLayout *chips = row(card);
    for (const char *name : {"Freezed", "Model", "Repository", "Providers", "Pagination"}) {
        auto *chip = new FilterChip(QString::fromLatin1(name));
        // QByteArray compares the characters; comparing the bare pointers with the literals would
        // compare addresses. Model and Providers come out checked, the other three unchecked.
        chip->setChecked(QByteArray(name) == "Model" || QByteArray(name) == "Providers");
        chips->addWidget(chip);
    }
    chips->addStretch();
    QHBoxLayout *badges = row(card);
    auto *name = Kit::label(QStringLiteral("Pendrel"), TextRole::Heading);
    // Fixed in both directions holds the label at its size hint. The badge attached to it at the
    // end of this function would otherwise have a wider or taller widget as its anchor than the
    // text itself.
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    badges->addSpacing(4);
    badges->addWidget(name, 0, Qt::AlignBottom);
    // Keeps the badges of this row clear of the name. The attached Pre-Beta badge is not added to
    // the row, so the layout reserves no space for it.
    badges->addSpacing(72);
    badges->addWidget(new Badge(QStringLiteral("Coming Soon")));
    badges->addWidget(new Badge(QStringLiteral("Demo")));
    badges->addStretch();
    card->body()->addSpacing(4);
    (new Badge(QStringLiteral("Pre-Beta")))->attachTo(name);
    return card;
}

// Shows list tiles in three variants above a divider, then two expansion tiles, one opened and one
// left as constructed.
QWidget *lists() {
    Card *card = section(QStringLiteral("Lists"));
    auto *dashboard = new ListTile(QStringLiteral("dashboard"), QStringLiteral("Dashboard"));
    dashboard->setSelected(true);
    dashboard->setClickable(true);
    auto *analytics = new ListTile(QStringLiteral("analytics"), QStringLiteral("Analytics"));
    // The trailing place takes an arbitrary widget: a badge here, a switch in the tile below.
    analytics->setTrailing(new Badge(QStringLiteral("Coming Soon")));
    auto *push = new ListTile(QStringLiteral("notifications"), QStringLiteral("Enable Push Notifications"),
                              QStringLiteral("Development environment"));
    auto *toggle = new MaterialSwitch;
    toggle->setChecked(true);
    push->setTrailing(toggle);
    card->body()->addWidget(dashboard);
    card->body()->addWidget(analytics);
    card->body()->addWidget(push);
    card->body()->addWidget(Kit::divider());
    auto *open = new ExpansionTile(QStringLiteral("Android Signing"));
    open->setSubtitle(QStringLiteral("Keystore and passwords"));
    open->setLeadingIcon(QStringLiteral("key"));
    auto *field = new QLineEdit(QStringLiteral("upload-keystore.jks"));
    // Goes into the tile's body, not the card's, so that it belongs to the part that expanding
    // reveals.
    open->body()->addWidget(field);
    open->setExpanded(true);
    auto *closed = new ExpansionTile(QStringLiteral("App Store Connect"));
    closed->setLeadingIcon(QStringLiteral("apple"));
    closed->body()->addWidget(new QLineEdit);
    card->body()->addWidget(open);
    card->body()->addWidget(closed);
    return card;
}

// Imitates an entry of a project list. It starts from a bare Card instead of section(), because
// the project's name takes the place of the heading.
QWidget *projectCard() {
    auto *card = new Card;
    card->setClickable(true);
    QHBoxLayout *head = row(card);
    head->addWidget(new IconLabel(QStringLiteral("folder"), 24, &ThemeColors::secondary));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(Kit::label(QStringLiteral("Weather Buddy"), TextRole::Strong));
    titles->addWidget(Kit::label(QStringLiteral("com.example.weather"), TextRole::Small));
    // The stretch factor gives the titles all the width the icon leaves.
    head->addLayout(titles, 1);
    const std::pair<const char *, const char *> lines[] = {
        {"folder_open", "Path: /Users/dev/projects/weather"},
        {"cloud", "Dev Firebase: weather-dev"},
        {"cloud_done", "Prod Firebase: Not set"},
    };
    // One row per pair, the glyph first. The text has the stretch factor, so the glyphs stay at
    // the left edge and line up from row to row.
    for (const auto &[icon, text] : lines) {
        QHBoxLayout *line = row(card);
        line->addWidget(new IconLabel(QString::fromLatin1(icon), 18, &ThemeColors::mutedText));
        line->addWidget(Kit::label(QString::fromLatin1(text)), 1);
    }
    QHBoxLayout *foot = row(card);
    foot->addStretch();
    auto *details = Kit::button(QStringLiteral("See Details"), ButtonKind::Text, QStringLiteral("arrow_forward"));
    // Mirrors the button's inside, which puts the arrow after the words instead of before them.
    details->setLayoutDirection(Qt::RightToLeft);
    foot->addWidget(details);
    return card;
}

// A window-like area with the loading overlay and a snack bar on it.
QWidget *feedback() {
    // Each overlay or snack bar host gets a plain widget as the area it works on, so that it
    // covers that part of the card and not the whole sheet.
    Card *card = section(QStringLiteral("Overlay and snack bars"));
    auto *area = new QWidget;
    area->setMinimumHeight(300);
    // A plain child widget paints no background of its own and would show the card through;
    // filling it with the Window role makes it look like a window.
    area->setAutoFillBackground(true);
    area->setBackgroundRole(QPalette::Window);
    card->body()->addWidget(area);
    auto *overlay = new LoadingOverlayWidget(area);
    overlay->show(QStringLiteral("Creating configuration..."));
    SnackBarHost *snacks = new SnackBarHost(area);
    snacks->showMessage(QStringLiteral("Failed to send notification: Exception: FCM 403"), SnackBarHost::Kind::Error,
                        QStringLiteral("DISMISS"), {}, 600000);

    auto *toasts = new QHBoxLayout;
    toasts->setSpacing(spacing);
    // Two areas side by side, as one overlay is used for one toast: the first pass shows success,
    // the second an error.
    for (int i = 0; i < 2; ++i) {
        auto *toastArea = new QWidget;
        toastArea->setMinimumHeight(150);
        auto *toast = new LoadingOverlayWidget(toastArea);
        // Set before the toast is shown, so the value is in place when showing begins.
        toast->setToastDuration(600000);
        if (i == 0)
            toast->showSuccess(QStringLiteral("Configuration created successfully!"));
        else
            toast->showError(QStringLiteral("Error: Exception: quota exceeded"));
        toasts->addWidget(toastArea);
    }
    card->body()->addLayout(toasts);
    // A separate, lower area, so this message does not share a host with the error shown above.
    auto *success = new QWidget;
    success->setMinimumHeight(76);
    (new SnackBarHost(success))
        ->showMessage(QStringLiteral("AdMob configuration saved"), SnackBarHost::Kind::Success, 600000);
    card->body()->addWidget(success);
    return card;
}

// Wraps a dialog so that it can stand in a column like the other blocks. The holder brings no
// margins, which leaves the dialog's own edges to be seen.
QWidget *dialog() {
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *d = new StyledDialog(holder);
    // Replaces the window flags, so the dialog becomes an ordinary child that the layout can place
    // instead of a window of its own.
    d->setWindowFlags(Qt::Widget);
    d->setTitle(QStringLiteral("Delete Project"));
    d->setIcon(QStringLiteral("delete"), &ThemeColors::error);
    d->setMessage(QStringLiteral("Are you sure you want to delete \"Weather Buddy\"? This action cannot be undone."));
    d->addAction(QStringLiteral("Cancel"), ButtonKind::Text);
    d->addAction(QStringLiteral("Delete"), ButtonKind::DangerText);
    layout->addWidget(d);
    return holder;
}

QWidget *devices() {
    Card *card = section(QStringLiteral("Device frames"));
    QHBoxLayout *r = row(card);
    // The first pass makes an upright phone, the second a tablet on its side.
    for (bool tablet : {false, true}) {
        auto *frame = new DeviceFrame;
        // Both sizes are given upright, height over width; the tablet's turn to landscape is a
        // separate setting.
        frame->setDevice(tablet ? DeviceFrame::Kind::Tablet : DeviceFrame::Kind::Phone,
                         tablet ? QSize(834, 1194) : QSize(390, 844));
        frame->setLandscape(tablet);
        // The tablet asks for more width, 300 against 130, and the stretch factors below share out
        // spare width 2 to 1.
        frame->setMinimumSize(tablet ? 300 : 130, 240);
        auto *screen = new QWidget;
        screen->setAutoFillBackground(true);
        auto *content = new QVBoxLayout(screen);
        content->addStretch();
        QLabel *hint = Kit::label(QStringLiteral("Select a widget to preview"), TextRole::Muted);
        // Without wrapping the hint's full length would set the least width of the screen, too
        // much for a narrow phone frame.
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        content->addWidget(hint);
        content->addStretch();
        // The two stretches around the hint hold it at mid-height, and the finished screen is then
        // handed to the frame.
        frame->setContent(screen);
        r->addWidget(frame, tablet ? 2 : 1);
    }
    return card;
}

} // namespace

KitSheet::KitSheet(QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(padding);

    // Fills one grid column from top to bottom. The lambda copies the grid pointer, and the widget
    // list has to last only for the call.
    auto column = [grid](int index, std::initializer_list<QWidget *> widgets) {
        auto *c = new QVBoxLayout;
        c->setSpacing(padding);
        for (QWidget *w : widgets) c->addWidget(w);
        // Takes up the height a shorter column has left, so its blocks stay at the top instead of
        // being pulled apart.
        c->addStretch();
        // Joining the grid, which is already installed on the sheet, makes the sheet the parent of
        // the column's widgets.
        grid->addLayout(c, 0, index);
        grid->setColumnStretch(index, 1);
    };
    column(0, {buttons(), texts(), selection()});
    column(1, {lists(), projectCard(), dialog()});
    // The floating button created next belongs to no column: it is placed against the sheet
    // itself, with the same 24 as the grid's margins.
    column(2, {feedback(), devices()});
    (new FloatingActionButton(QStringLiteral("add")))->placeBottomRight(this, 24);
}
