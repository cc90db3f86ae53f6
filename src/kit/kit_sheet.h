#pragma once

#include <QWidget>

// Every kit piece on one page, in fixed states (a busy button, an open
// snack bar, the loading overlay, an embedded dialog, device frames), for
// looking at the kit in either theme: the kit-sheet tool saves it as PNG
// and the kit tests check it renders.
class KitSheet : public QWidget {
    Q_OBJECT
public:
    explicit KitSheet(QWidget *parent = nullptr);
};
