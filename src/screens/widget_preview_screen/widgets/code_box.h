#pragma once

#include <QLabel>

// A snippet of source under a preview: grey monospace text on a dark
// rounded box, selectable.
class CodeBox : public QLabel {
    Q_OBJECT
public:
    explicit CodeBox(const QString &code, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
