#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>

namespace Gallery {

// A button filled with a left-to-right gradient, with a shadow in the
// gradient's first colour and a white glyph and label.
class GradientButton : public QAbstractButton {
    Q_OBJECT
public:
    GradientButton(const QString &label, const QString &icon, const QList<QColor> &gradientColors,
                   QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QList<QColor> m_colors;
};

} // namespace Gallery
