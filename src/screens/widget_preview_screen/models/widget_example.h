#pragma once

#include <QString>
#include <functional>

class QWidget;

// One gallery entry: what the selector lists and the preview shows. Entries
// are told apart by their address, so the catalogue never moves them.
struct WidgetExample {
    QString title;
    QString description;
    QString code; // the snippet shown under the preview; may be empty
    // Builds a fresh, unparented preview component each time it is shown.
    std::function<QWidget *()> build;
};
