/*
 * Supplies the list page of the gallery: an animated tile, a swipeable tile and an expandable one,
 * with display text, snippets and factories. A shared row helper provides the content for both the
 * swipeable card and the children of the expandable tile, so a change to its margins or fonts
 * shows in both. Another helper makes the coloured panels for the two sides of the swipeable card.
 * Widgets are made only when a factory runs, and are handed upwards until the outermost one is
 * returned without a parent.
 */
#include "screens/widget_preview_screen/examples/list_examples.h"

#include "screens/widget_preview_screen/components/animated_list_tile.h"
#include "screens/widget_preview_screen/components/decorated_box.h"
#include "screens/widget_preview_screen/components/expandable_list_tile.h"
#include "screens/widget_preview_screen/components/gallery_icon.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/swipeable_card.h"
#include "screens/widget_preview_screen/components/two_line_text.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

#include <QHBoxLayout>

using namespace Gallery;
using namespace GalleryStyle;

namespace ListExamples {

namespace {

// Shared by the swipeable card and the outer corners of its action panels. They have to agree, or
// a panel's colour would show a different curve from the card's at the edge.
constexpr int kRadius = 16;
// Distance from the panel's side edge to its icon.
constexpr int kActionPadding = 20;

// A plain list row: an optional glyph, then a title and an optional subtitle.
QWidget *listRow(const QString &icon, const QString &title, const QString &subtitle) {
    // An empty icon or subtitle means that part is left out entirely, with no gap kept for it: a
    // row without an icon starts its text at the left margin of 16, while one with a 24 icon
    // starts it at about 16 + 24 + 16 = 56.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);
    if (!icon.isEmpty()) layout->addWidget(new GalleryIcon(icon, 24, &GalleryTheme::mutedText));
    // A lone title uses a plain label, since a two-line block with an empty subtitle would still
    // take up the second line's space. In both cases the stretch of 1 gives the text all the width
    // the icon leaves.
    if (subtitle.isEmpty())
        layout->addWidget(new GalleryLabel(title, GalleryTheme::font(bodyLarge)), 1);
    else
        layout->addWidget(
            new TwoLineText(title, GalleryTheme::font(bodyLarge), subtitle, GalleryTheme::font(bodyMedium)), 1);
    return row;
}

// Makes the panel for one side of the swipeable card. The flag decides two things together, which
// corners are rounded and which end the icon sits at, so that both always face the outer edge.
DecoratedBox *swipeAction(const QColor &color, const QString &icon, bool left) {
    auto *box = new DecoratedBox;
    box->setColor(color);
    // Two corners take the radius and the inner two stay square, as in the snippet's
    // BorderRadius.horizontal, leaving a straight edge towards the middle.
    if (left)
        box->setRadii(kRadius, 0, 0, kRadius);
    else
        box->setRadii(0, kRadius, kRadius, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(kActionPadding, 0, kActionPadding, 0);
    // A stretch before the icon pushes it to the right end, one after it keeps it at the left.
    // Exactly one of the two is added.
    if (!left) row->addStretch();
    row->addWidget(new GalleryIcon(icon, 24, QColor(white)));
    if (left) row->addStretch();
    // Until this call the row layout belongs to nothing. Adding it to the box's layout hands over
    // both the row and the icon in it.
    box->content()->addLayout(row);
    return box;
}

// Puts a list row on a rounded card and gives the card a panel for each side.
QWidget *swipeableTile() {
    auto *card = new DecoratedBox;
    card->setRadius(kRadius);
    // Passes which theme colour to use instead of a colour value, unlike the panels, whose red and
    // green are fixed.
    card->setColorRole(&GalleryTheme::secondaryContainer);
    card->content()->addWidget(
        listRow(QStringLiteral("mail"), QStringLiteral("Swipeable Item"), QStringLiteral("Swipe left or right")));
    // The card comes first, then the left panel and the right. The flag inside each swipeAction
    // call must match its position here, or the rounded corners would end up on the inside.
    return new SwipeableCard(card, swipeAction(QColor(red), QStringLiteral("delete"), true),
                             swipeAction(QColor(green), QStringLiteral("check"), false));
}

} // namespace

// The swipeable tile uses the helper above as its factory, while the other two are built in
// lambdas.
std::vector<WidgetExample> examples() {
    return {
        {QStringLiteral("Animated List Tile"), QStringLiteral("List tile with smooth animations"),
         QStringLiteral("AnimatedListTile(\n"
                        "  title: 'Animated Tile',\n"
                        "  subtitle: 'With subtitle and icon',\n"
                        "  leading: Icon(Icons.star),\n"
                        "  onTap: () {},\n"
                        ")"),
         [] {
             // The leading icon is passed as a name, not as a widget as in the snippet, so the
             // tile makes the icon itself.
             return new AnimatedListTile(QStringLiteral("Animated Tile"), QStringLiteral("With subtitle and icon"),
                                         QStringLiteral("star"));
         }},
        {QStringLiteral("Swipeable List Tile"), QStringLiteral("List tile with swipe actions"),
         QStringLiteral("ClipRRect(\n"
                        "  borderRadius: BorderRadius.circular(16),\n"
                        "  child: SwipeableCard(\n"
                        "    onSwipeLeft: () {},\n"
                        "    onSwipeRight: () {},\n"
                        "    leftAction: Container(\n"
                        "      decoration: BoxDecoration(\n"
                        "        color: Colors.red,\n"
                        "        borderRadius: BorderRadius.horizontal(left: Radius.circular(16)),\n"
                        "      ),\n"
                        "      child: Icon(Icons.delete, color: Colors.white),\n"
                        "    ),\n"
                        "    rightAction: Container(\n"
                        "      decoration: BoxDecoration(\n"
                        "        color: Colors.green,\n"
                        "        borderRadius: BorderRadius.horizontal(right: Radius.circular(16)),\n"
                        "      ),\n"
                        "      child: Icon(Icons.check, color: Colors.white),\n"
                        "    ),\n"
                        "    child: Container(\n"
                        "      decoration: BoxDecoration(\n"
                        "        color: Theme.of(context).colorScheme.secondaryContainer,\n"
                        "        borderRadius: BorderRadius.circular(16),\n"
                        "      ),\n"
                        "      child: ListTile(\n"
                        "        leading: Icon(Icons.mail),\n"
                        "        title: Text('Swipeable Item'),\n"
                        "        subtitle: Text('Swipe left or right'),\n"
                        "      ),\n"
                        "    ),\n"
                        "  ),\n"
                        ")"),
         swipeableTile},
        {QStringLiteral("Expandable List Tile"), QStringLiteral("List tile that expands to show more content"),
         QStringLiteral("ExpandableListTile(\n"
                        "  title: 'Expandable Item',\n"
                        "  subtitle: 'Click to expand',\n"
                        "  leading: Icon(Icons.folder),\n"
                        "  children: [\n"
                        "    ListTile(title: Text('Sub-item 1')),\n"
                        "    ListTile(title: Text('Sub-item 2')),\n"
                        "  ],\n"
                        ")"),
         [] {
             // The sub-item rows are made inside the lambda so that each run has its own. Built
             // once outside and captured, the same widgets would be handed to every tile. Their
             // icon and subtitle are empty, so each is just a title.
             return new ExpandableListTile(QStringLiteral("Expandable Item"), QStringLiteral("Click to expand"),
                                           QStringLiteral("folder"),
                                           {listRow(QString(), QStringLiteral("Sub-item 1"), QString()),
                                            listRow(QString(), QStringLiteral("Sub-item 2"), QString())});
         }},
    };
}

} // namespace ListExamples
