#pragma once

#include <QColor>
#include <QWidget>

namespace Gallery {

// A coloured pill with a white glyph and a message, at the bottom centre of
// the space it is given. It stays until its owner removes it.
class ToastOverlay : public QWidget {
    Q_OBJECT
public:
    ToastOverlay(const QString &message, const QString &icon, const QColor &backgroundColor, QWidget *parent = nullptr);

    QString message() const { return m_message; }
    // Where the pill is drawn.
    QRectF pillRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF pillSize() const;

    QString m_message;
    QString m_icon;
    QColor m_color;
};

} // namespace Gallery
