#pragma once

#include <QWidget>

namespace Gallery {

// Lays its children over each other, first at the bottom: each takes the
// full width and its preferred height, from the top; the stack is as tall
// as its tallest child. A backdrop grows to the stack's height when a child
// above it is taller, so nothing hangs off the end of what lies behind it.
class StackView : public QWidget {
    Q_OBJECT
public:
    explicit StackView(QWidget *parent = nullptr);

    // Takes ownership; later children lie above earlier ones.
    void add(QWidget *child);
    void addBackdrop(QWidget *child);

    // As narrow as its widest child can go; as tall as its children are at
    // the width it is given.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    static int preferredHeight(const QWidget *child, int width);
    int heightOf(const QWidget *child, int width) const;
    void place();

    QWidget *m_backdrop = nullptr;
};

} // namespace Gallery
