#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <vector>

// The gallery's input entries.
namespace InputExamples {
std::vector<WidgetExample> examples();
}
