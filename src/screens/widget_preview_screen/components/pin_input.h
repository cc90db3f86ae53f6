#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;

namespace Gallery {

// A row of one-digit boxes for a PIN or a one-time code. Typing a digit
// moves on to the next box; when every box holds one, completed() reports
// the code. Clearing a box does not move back.
class PinInput : public QWidget {
    Q_OBJECT
public:
    explicit PinInput(int length, QWidget *parent = nullptr);

    QLineEdit *box(int index) const { return m_boxes.value(index); }
    int length() const { return int(m_boxes.size()); }

signals:
    void completed(const QString &pin);

private:
    void boxChanged(int index, const QString &text);

    QList<QLineEdit *> m_boxes;
};

} // namespace Gallery
