#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <vector>

// The gallery's button entries.
namespace ButtonExamples {
std::vector<WidgetExample> examples();
}
