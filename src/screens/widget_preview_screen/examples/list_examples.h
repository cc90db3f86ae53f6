#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <vector>

// The gallery's list-row entries.
namespace ListExamples {
std::vector<WidgetExample> examples();
}
