#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <vector>

// The gallery's card entries.
namespace CardExamples {
std::vector<WidgetExample> examples();
}
