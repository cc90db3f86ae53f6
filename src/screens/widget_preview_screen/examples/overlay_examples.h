#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <vector>

// The gallery's overlay entries.
namespace OverlayExamples {
std::vector<WidgetExample> examples();
}
