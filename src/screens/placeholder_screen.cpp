/*
 * Shows the given title and, below it, the location as text that can be selected with the mouse.
 */
#include "screens/placeholder_screen.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderScreen::PlaceholderScreen(const QString &title, const QString &location, QWidget *parent)
    : QWidget(parent) {
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    // This stretch and the equal one at the end share the spare height, which keeps both labels
    // vertically centred.
    layout->addStretch();
    auto *heading = new QLabel(title);
    heading->setProperty("role", "title");
    heading->setAlignment(Qt::AlignCenter);
    auto *where = new QLabel(location);
    where->setProperty("role", "muted");
    where->setAlignment(Qt::AlignCenter);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading);
    layout->addWidget(where);
    layout->addStretch();
}
