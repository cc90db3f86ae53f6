/*
 * Joins the five example lists into the gallery's categories, each with a title and an icon name.
 */
#include "screens/widget_preview_screen/examples/widget_catalogue.h"

#include "screens/widget_preview_screen/examples/button_examples.h"
#include "screens/widget_preview_screen/examples/card_examples.h"
#include "screens/widget_preview_screen/examples/input_examples.h"
#include "screens/widget_preview_screen/examples/list_examples.h"
#include "screens/widget_preview_screen/examples/overlay_examples.h"

// Each call builds all the entries again, so callers should keep the result. No example widget is
// made by this. Categories appear in the order listed.
std::vector<WidgetCategory> widgetCatalogue() {
    return {
        {QStringLiteral("Buttons"), QStringLiteral("crop_square"), ButtonExamples::examples()},
        {QStringLiteral("Cards"), QStringLiteral("credit_card"), CardExamples::examples()},
        {QStringLiteral("Inputs"), QStringLiteral("keyboard"), InputExamples::examples()},
        {QStringLiteral("Lists"), QStringLiteral("list"), ListExamples::examples()},
        {QStringLiteral("Overlays"), QStringLiteral("layers"), OverlayExamples::examples()},
    };
}
