#pragma once

#include <QWidget>

class QVBoxLayout;

namespace Gallery {

// The body shared by the bottom sheet and the action sheet: the screen's
// background with the top corners rounded (24) and a grab handle at the
// top, `handleGap` above and below it, then the content column.
class SheetFrame : public QWidget {
    Q_OBJECT
public:
    SheetFrame(int handleGapAbove, int handleGapBelow, QWidget *parent = nullptr);

    QVBoxLayout *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_content;
    int m_handleTop;
};

} // namespace Gallery
