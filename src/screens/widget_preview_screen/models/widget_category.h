#pragma once

#include "screens/widget_preview_screen/models/widget_example.h"

#include <QString>
#include <vector>

// A named group of gallery entries with its Material icon, in list order.
struct WidgetCategory {
    QString name;
    QString icon;
    std::vector<WidgetExample> examples;
};
