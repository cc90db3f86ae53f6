/*
 * Supplies the button page of the gallery as a list of entries. An entry pairs a name, a one-line
 * description and a Dart snippet with a factory that builds the live Qt widget. The snippet is
 * only text, so it and the factory have to be kept in step by hand. Nothing is constructed while
 * the list is made; a button comes into being when its factory runs, and each run gives a new one.
 */
#include "screens/widget_preview_screen/examples/button_examples.h"

#include "screens/widget_preview_screen/components/animated_press_button.h"
#include "screens/widget_preview_screen/components/bouncing_icon_button.h"
#include "screens/widget_preview_screen/components/glass_button.h"
#include "screens/widget_preview_screen/components/gradient_button.h"
#include "screens/widget_preview_screen/components/icon_animated_button.h"
#include "screens/widget_preview_screen/models/gallery_style.h"

using namespace Gallery;
using namespace GalleryStyle;

namespace ButtonExamples {

std::vector<WidgetExample> examples() {
    // The vector is filled from an initializer list, whose elements are copied, so an entry must
    // stay copyable; a factory capturing something move-only would not compile here.
    return {
        {QStringLiteral("Gradient Button"), QStringLiteral("Button with gradient background and icon"),
         QStringLiteral("GradientButton(\n"
                        "  label: 'Gradient Button',\n"
                        "  icon: Icons.star,\n"
                        "  gradientColors: [Colors.blue, Colors.purple],\n"
                        "  onPressed: () {},\n"
                        ")"),
         [] {
             // No parent is passed, here or in the other factories, so the caller has to put the
             // button in a parent or delete it. Icons are given by the same names the snippets
             // use, as "star" for Icons.star, and the colours run from blue to purple in list
             // order.
             return new GradientButton(QStringLiteral("Gradient Button"), QStringLiteral("star"),
                                       {QColor(blue), QColor(purple)});
         }},
        {QStringLiteral("Glass Button"), QStringLiteral("Button with glassmorphism effect"),
         QStringLiteral("GlassButton(\n"
                        "  label: 'Glass Button',\n"
                        "  icon: Icons.play_arrow,\n"
                        "  onPressed: () {},\n"
                        ")"),
         [] { return new GlassButton(QStringLiteral("Glass Button"), QStringLiteral("play_arrow")); }},
        {QStringLiteral("Animated Press Button"), QStringLiteral("Button with press animation effect"),
         QStringLiteral("AnimatedPressButton(\n"
                        "  label: 'Press Me',\n"
                        "  icon: Icons.notifications,\n"
                        "  color: Colors.blue,\n"
                        "  onPressed: () {},\n"
                        ")"),
         [] {
             // The press button takes its label before its icon, while the icon-animated one below
             // takes the icon first. Both parameters are strings, so swapping them would still
             // compile.
             return new AnimatedPressButton(QStringLiteral("Press Me"), QStringLiteral("notifications"), QColor(blue));
         }},
        {QStringLiteral("Icon Animated Button"), QStringLiteral("Button with expanding label on hover"),
         QStringLiteral("IconAnimatedButton(\n"
                        "  icon: Icons.favorite,\n"
                        "  label: 'Like',\n"
                        "  color: Colors.red,\n"
                        "  onPressed: () {},\n"
                        ")"),
         [] { return new IconAnimatedButton(QStringLiteral("favorite"), QStringLiteral("Like"), QColor(red)); }},
        {QStringLiteral("Bouncing Icon Button"), QStringLiteral("Circular button with bounce effect"),
         QStringLiteral("BouncingIconButton(\n"
                        "  icon: Icons.add,\n"
                        "  color: Colors.green,\n"
                        "  size: 50,\n"
                        "  onPressed: () {},\n"
                        ")"),
         [] { return new BouncingIconButton(QStringLiteral("add"), QColor(green), 50); }},
    };
}

} // namespace ButtonExamples
