#pragma once

#include <QComboBox>

// A combo box with the Material drop-down arrow in its text colour.
// The style sheet leaves the drop-down area of every combo box empty (the
// platform's own arrow box clashes with the rounded field), so combo boxes
// on screen are of this kind.
class DropDown : public QComboBox {
    Q_OBJECT
public:
    explicit DropDown(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
