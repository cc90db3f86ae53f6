/*
 * Installs a row layout on the caller's widget, with the menu at stretch 0 and a stretch 1 column
 * beside it.
 */
#include "screens/dashboard/widgets/menu_screen_frame.h"

#include "services/app_context.h"
#include "screens/dashboard/widgets/left_menu.h"
#include "screens/dashboard/widgets/screen_header.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// `screen` must not have a layout yet, because QHBoxLayout(screen) installs itself as its layout.
QVBoxLayout *buildMenuScreenFrame(QWidget *screen, AppContext &context, const QString &title) {
    screen->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(screen);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new LeftMenu(context));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ScreenHeader(title, *context.themeMode));
    row->addLayout(column, 1);
    return column;
}
