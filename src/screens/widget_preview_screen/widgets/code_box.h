#pragma once

#include <QLabel>

// A snippet of source under a preview: grey monospace text on a dark
// rounded box, selectable.
class CodeBox : public QLabel {
    Q_OBJECT
public:
    explicit CodeBox(const QString &code, QWidget *parent = nullptr);

    // The box is drawn scaled by `scale` (drawn pixels per laid-out pixel):
    // its text grows where needed to stay readable once drawn.
    void setDrawnScale(double scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_fontPixelSize = 0;
};
