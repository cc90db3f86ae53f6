/*
 * Shows a centred heading, the unknown location and a button whose click is passed on as
 * homeRequested(), so the navigation is left to whoever connects to that signal.
 */
#include "screens/not_found_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NotFoundScreen::NotFoundScreen(const QString &location, QWidget *parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *heading = new QLabel(tr("Page Not Found"));
    heading->setProperty("role", "title");
    // arg() is applied after tr(), so the text to translate stays the same for every location.
    auto *detail = new QLabel(tr("No page at %1").arg(location));
    detail->setProperty("role", "muted");
    detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *home = new QPushButton(tr("Go to home page"));
    home->setProperty("kind", "primary");
    home->setCursor(Qt::PointingHandCursor);
    connect(home, &QPushButton::clicked, this, &NotFoundScreen::homeRequested);
    // The casts give the braced list a single element type; none could be deduced from a mix of
    // QLabel and QPushButton pointers.
    for (QWidget *w : {static_cast<QWidget *>(heading), static_cast<QWidget *>(detail), static_cast<QWidget *>(home)})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addStretch();
}
