#pragma once

#include <QAbstractButton>

class ProgressAnimator;

namespace Gallery {

// A list row in a rounded card whose fill and border turn to the primary
// colour while it is held (150 ms): a tinted glyph, a title and a subtitle.
class AnimatedListTile : public QAbstractButton {
    Q_OBJECT
public:
    AnimatedListTile(const QString &title, const QString &subtitle, const QString &icon, QWidget *parent = nullptr);

    double progress() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProgressAnimator *m_animator;
};

} // namespace Gallery
