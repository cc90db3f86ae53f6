#pragma once

#include <QWidget>

// Pendrel's logo: a rounded square in the brand colours with a rocket glyph.
class AppLogo : public QWidget {
    Q_OBJECT
public:
    explicit AppLogo(int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
