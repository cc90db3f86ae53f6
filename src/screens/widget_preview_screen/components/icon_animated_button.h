#pragma once

#include <QAbstractButton>
#include <QColor>

class ProgressAnimator;

namespace Gallery {

// A tinted pill with a glyph that fills with its colour while held and
// shows its label, the gap before the label opening over 200 ms.
class IconAnimatedButton : public QAbstractButton {
    Q_OBJECT
public:
    IconAnimatedButton(const QString &icon, const QString &label, const QColor &color, QWidget *parent = nullptr);

    // 0 at rest, 1 in the pressed look.
    double progress() const;
    bool isLabelShown() const { return isDown(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProgressAnimator *m_animator;
    QString m_icon;
    QColor m_color;
};

} // namespace Gallery
