#pragma once

class QString;
class QVBoxLayout;
class QWidget;
struct AppContext;

// Lays out a screen of the left menu's family: the menu at the left, and at
// the right the header with `title` and the theme button above the returned
// column, which the screen fills with its content.
QVBoxLayout *buildMenuScreenFrame(QWidget *screen, AppContext &context, const QString &title);
