#pragma once

#include "screens/widget_preview_screen/models/widget_category.h"

#include <vector>

// The gallery's five categories with their entries, in display order.
std::vector<WidgetCategory> widgetCatalogue();
