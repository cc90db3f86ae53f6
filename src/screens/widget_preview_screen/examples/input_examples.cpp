/*
 * Supplies the input page of the gallery: text field, PIN, tags and search bar, each with its
 * display text, a Dart snippet and a factory. The factories capture nothing, so they can run at
 * any time and in any order, and each run gives a fresh field that shares no typed text with
 * earlier ones. The callbacks shown in the snippets have no counterpart here, as no signals are
 * connected.
 */
#include "screens/widget_preview_screen/examples/input_examples.h"

#include "screens/widget_preview_screen/components/animated_search_bar.h"
#include "screens/widget_preview_screen/components/pin_input.h"
#include "screens/widget_preview_screen/components/styled_text_field.h"
#include "screens/widget_preview_screen/components/tag_input.h"

using namespace Gallery;

namespace InputExamples {

// The literal values in a snippet are repeated in its factory, such as length 4 for the PIN and
// width 300 for the search bar, so edit them in pairs.
std::vector<WidgetExample> examples() {
    return {
        {QStringLiteral("Styled Text Field"), QStringLiteral("Custom styled text input field"),
         QStringLiteral("StyledTextField(\n"
                        "  label: 'Username',\n"
                        "  hint: 'Enter username',\n"
                        "  prefixIcon: Icons.person,\n"
                        ")"),
         [] {
             // All three arguments are strings, in the order label, hint, icon name; the compiler
             // will not notice a swap.
             return new StyledTextField(QStringLiteral("Username"), QStringLiteral("Enter username"),
                                        QStringLiteral("person"));
         }},
        {QStringLiteral("Pin Input"), QStringLiteral("Input field for PIN/OTP"),
         QStringLiteral("PinInput(\n"
                        "  length: 4,\n"
                        "  onCompleted: (pin) {},\n"
                        ")"),
         [] { return new PinInput(4); }},
        {QStringLiteral("Tag Input"), QStringLiteral("Input field for adding tags"),
         QStringLiteral("TagInput(\n"
                        "  initialTags: ['Flutter', 'Dart'],\n"
                        "  hint: 'Add tag...',\n"
                        "  onTagsChanged: (tags) {},\n"
                        ")"),
         [] {
             // Starts with two tags already present, so the preview shows what tags look like
             // before anything is typed.
             return new TagInput({QStringLiteral("Flutter"), QStringLiteral("Dart")}, QStringLiteral("Add tag..."));
         }},
        {QStringLiteral("Search Bar"), QStringLiteral("Animated search input"),
         QStringLiteral("AnimatedSearchBar(\n"
                        "  hint: 'Search...',\n"
                        "  expandedWidth: 300,\n"
                        "  onChanged: (value) {},\n"
                        ")"),
         [] { return new AnimatedSearchBar(QStringLiteral("Search..."), 300); }},
    };
}

} // namespace InputExamples
