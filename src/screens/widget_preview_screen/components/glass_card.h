#pragma once

#include <QWidget>

namespace Gallery {

// A frosted-glass card: what lies behind it is blurred (sigma 10) and veiled
// with the card colour at 70 %, under a thin white rim. Holds one child with
// 20 of padding and takes the full width.
class GlassCard : public QWidget {
    Q_OBJECT
public:
    explicit GlassCard(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Gallery
