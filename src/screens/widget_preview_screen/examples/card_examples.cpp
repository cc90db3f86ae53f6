/*
 * Supplies the card page of the gallery: four entries, each with display text, a Dart snippet and
 * a factory for the live widget. The larger cards are put together by local helper functions,
 * which the list names without calling, so their widget trees are built only when an entry's
 * factory runs. Within a helper, child widgets are made without a parent and passed up into a
 * layout or card, and the outermost widget is returned to the caller. The snippets are separate
 * text, so a change to a helper does not show in them.
 */
#include "screens/widget_preview_screen/examples/card_examples.h"

#include "screens/widget_preview_screen/components/animated_flip_card.h"
#include "screens/widget_preview_screen/components/decorated_box.h"
#include "screens/widget_preview_screen/components/dialog_action.h"
#include "screens/widget_preview_screen/components/gallery_icon.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/glass_card.h"
#include "screens/widget_preview_screen/components/gradient_border_card.h"
#include "screens/widget_preview_screen/components/stack_view.h"
#include "screens/widget_preview_screen/components/status_card.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "kit/kit_paint.h"

#include <QVBoxLayout>

using namespace Gallery;
using namespace GalleryStyle;

namespace CardExamples {

namespace {

// A minimum, not a fixed height: the backdrop may grow taller when its container gives it more
// room.
constexpr int kGlassBackdropHeight = 170;
// Matches the height of 200 in the flip card's snippet; change both together.
constexpr int kFlipHeight = 200;

// Builds two layers, a gradient box and a glass card on top of it. The card needs something
// colourful behind it for its effect to be seen, which is why it is not returned on its own.
QWidget *glassCard() {
    auto *stack = new StackView;
    auto *backdrop = new DecoratedBox;
    backdrop->setMinimumHeight(kGlassBackdropHeight);
    backdrop->setRadius(20);
    // Both ends of the gradient are half transparent, so the page's own background shows through
    // and the result differs between light and dark surroundings.
    backdrop->setDiagonalGradient(
        {KitPaint::withOpacity(QColor(blue), 0.5), KitPaint::withOpacity(QColor(purple), 0.5)});
    // The box goes in through addBackdrop and the card through add, which keeps their roles apart:
    // the box is scenery, the card carries the content.
    stack->addBackdrop(backdrop);

    // A plain holder for the column, because GlassCard is given one content widget. The layout
    // makes the title, text and button children of this holder, so they are deleted along with it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Without this the layout would take its margins from the platform style, and the inset would
    // vary between systems.
    column->setContentsMargins(0, 0, 0, 0);
    // The same 16 separates title from text and text from button, standing in for the two
    // SizedBox(height: 16) in the snippet.
    column->setSpacing(16);
    auto *title = new GalleryLabel(QStringLiteral("Glass Card Content"), GalleryTheme::font(18, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *text = new GalleryLabel(QStringLiteral("This card shows a glass morphism effect over any background."),
                                  GalleryTheme::font(bodyMedium));
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Lets the sentence break over several lines when the card is narrow; otherwise its full
    // length on one line would set the label's minimum width.
    text->setWordWrap(true);
    column->addWidget(text);
    auto *action = new DialogAction(QStringLiteral("Action"), true, false);
    // Fixed in both directions holds the button at its size hint, so spare room in the column goes
    // elsewhere.
    action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The alignment keeps the button in the middle at its own width instead of having the layout
    // hand it the whole row.
    column->addWidget(action, 0, Qt::AlignHCenter);
    stack->add(new GlassCard(content));
    return stack;
}

// Makes one side of the flip card: a rounded, tinted box with an icon over a label. One colour
// serves for both fill and outline at different opacities, so a side is recoloured by changing a
// single argument. Returns a box without a parent, for the card to take.
DecoratedBox *flipFace(const QColor &color, const QString &icon, const QString &label) {
    auto *face = new DecoratedBox;
    face->setRadius(16);
    // The fill is at 10 percent and the border at 20, so the outline stays visible as a stronger
    // shade of the same colour.
    face->setColor(KitPaint::withOpacity(color, 0.1));
    face->setBorder(KitPaint::withOpacity(color, 0.2));
    // This stretch and the one after the label share the spare height equally, which centres the
    // icon and label. With just one of them the pair would be pushed to the top or bottom.
    face->content()->addStretch();
    face->content()->addWidget(new GalleryIcon(icon, 32, &GalleryTheme::onSurface), 0, Qt::AlignHCenter);
    face->content()->addSpacing(8);
    auto *text = new GalleryLabel(label, GalleryTheme::font(titleMedium, QFont::Medium));
    // Centres the text within the label, while the alignment given to addWidget centres the label
    // within the box. The second keeps the label from being widened to the full row.
    text->setAlignment(Qt::AlignCenter);
    face->content()->addWidget(text, 0, Qt::AlignHCenter);
    face->content()->addStretch();
    return face;
}

// Builds the blue front and the green back with the same helper, so both have the same structure
// and differ in colour, icon and text. The front is the first argument and the back the second;
// both have the same type, so a swap would compile and show the wrong side first.
QWidget *flipCard() {
    auto *card =
        new AnimatedFlipCard(flipFace(QColor(blue), QStringLiteral("credit_card"), QStringLiteral("Front Side")),
                             flipFace(QColor(green), QStringLiteral("lock"), QStringLiteral("Back Side")));
    // The faces centre their content with stretches and have no height of their own to speak of,
    // so the height is set on the card. The room left over from 200 is split above and below the
    // icon and label.
    card->setFaceHeight(kFlipHeight);
    return card;
}

// The card receives its colours and its child but no border width, so the thickness comes from
// GradientBorderCard itself and not from the 2 in the snippet.
QWidget *gradientBorderCard() {
    auto *text =
        new GalleryLabel(QStringLiteral("Gradient Border Card"), GalleryTheme::font(titleMedium, QFont::Medium));
    text->setAlignment(Qt::AlignCenter);
    return new GradientBorderCard({QColor(blue), QColor(purple)}, text);
}

} // namespace

// Entries appear in the order written here. Three of them name a helper above as the factory; the
// status card is simple enough to be built in a lambda.
std::vector<WidgetExample> examples() {
    return {
        {QStringLiteral("Glass Card"), QStringLiteral("Card with glassmorphism effect"),
         QStringLiteral("Stack(\n"
                        "  children: [\n"
                        "    Container(\n"
                        "      height: 185,\n"
                        "      decoration: BoxDecoration(\n"
                        "        borderRadius: BorderRadius.circular(20),\n"
                        "        gradient: LinearGradient(\n"
                        "          colors: [\n"
                        "            Colors.blue.withOpacity(0.5),\n"
                        "            Colors.purple.withOpacity(0.5),\n"
                        "          ],\n"
                        "          begin: Alignment.topLeft,\n"
                        "          end: Alignment.bottomRight,\n"
                        "        ),\n"
                        "      ),\n"
                        "    ),\n"
                        "    GlassCard(\n"
                        "      width: double.infinity,\n"
                        "      child: Column(\n"
                        "        children: [\n"
                        "          Text(\n"
                        "            'Glass Card Content',\n"
                        "            style: TextStyle(fontSize: 18, fontWeight: FontWeight.bold),\n"
                        "          ),\n"
                        "          SizedBox(height: 16),\n"
                        "          Text(\n"
                        "            'This card shows a glass morphism effect over any background.',\n"
                        "            textAlign: TextAlign.center,\n"
                        "          ),\n"
                        "          SizedBox(height: 16),\n"
                        "          ElevatedButton(\n"
                        "            onPressed: () {},\n"
                        "            child: Text('Action'),\n"
                        "          ),\n"
                        "        ],\n"
                        "      ),\n"
                        "    ),\n"
                        "  ],\n"
                        ")"),
         glassCard},
        {QStringLiteral("Gradient Border Card"), QStringLiteral("Card with gradient border"),
         QStringLiteral("GradientBorderCard(\n"
                        "  gradientColors: [Colors.blue, Colors.purple],\n"
                        "  borderWidth: 2,\n"
                        "  child: Text('Gradient Border Card'),\n"
                        ")"),
         gradientBorderCard},
        {QStringLiteral("Flip Card"), QStringLiteral("Card that can be flipped"),
         QStringLiteral("SizedBox(\n"
                        "  height: 200,\n"
                        "  child: AnimatedFlipCard(\n"
                        "    front: Container(\n"
                        "      decoration: BoxDecoration(\n"
                        "        color: Colors.blue.withOpacity(0.1),\n"
                        "        borderRadius: BorderRadius.circular(16),\n"
                        "        border: Border.all(color: Colors.blue.withOpacity(0.2)),\n"
                        "      ),\n"
                        "      child: Center(\n"
                        "        child: Column(\n"
                        "          mainAxisSize: MainAxisSize.min,\n"
                        "          children: [\n"
                        "            Icon(Icons.credit_card, size: 32),\n"
                        "            SizedBox(height: 8),\n"
                        "            Text('Front Side'),\n"
                        "          ],\n"
                        "        ),\n"
                        "      ),\n"
                        "    ),\n"
                        "    back: Container(\n"
                        "      decoration: BoxDecoration(\n"
                        "        color: Colors.green.withOpacity(0.1),\n"
                        "        borderRadius: BorderRadius.circular(16),\n"
                        "        border: Border.all(color: Colors.green.withOpacity(0.2)),\n"
                        "      ),\n"
                        "      child: Center(\n"
                        "        child: Column(\n"
                        "          mainAxisSize: MainAxisSize.min,\n"
                        "          children: [\n"
                        "            Icon(Icons.lock, size: 32),\n"
                        "            SizedBox(height: 8),\n"
                        "            Text('Back Side'),\n"
                        "          ],\n"
                        "        ),\n"
                        "      ),\n"
                        "    ),\n"
                        "  ),\n"
                        ")"),
         flipCard},
        {QStringLiteral("Status Card"), QStringLiteral("Card displaying status information"),
         QStringLiteral("StatusCard(\n"
                        "  title: 'Active Status',\n"
                        "  subtitle: 'System is running normally',\n"
                        "  icon: Icons.check_circle,\n"
                        "  color: Colors.green,\n"
                        "  onTap: () {},\n"
                        ")"),
         [] {
             // Title and subtitle come first, then the icon name and the colour. No tap handler is
             // attached here, in line with the empty onTap in the snippet.
             return new StatusCard(QStringLiteral("Active Status"), QStringLiteral("System is running normally"),
                                   QStringLiteral("check_circle"), QColor(green));
         }},
    };
}

} // namespace CardExamples
