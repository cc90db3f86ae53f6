#pragma once

#include <QWidget>

// Shows a dialog component as it would appear over a page: centred on a
// rounded, 54 % black scrim.
class DialogPreviewWrapper : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of child.
    explicit DialogPreviewWrapper(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
