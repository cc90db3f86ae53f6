#pragma once

#include <QAbstractButton>

class ProgressAnimator;

// A Material filter chip: a rounded label that is selected or not. Checkable:
// a click flips it (clicked(bool), toggled(bool)); while selected it is
// filled and shows a check mark before the label.
class FilterChip : public QAbstractButton {
    Q_OBJECT
public:
    explicit FilterChip(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProgressAnimator *m_animator;
};
