#pragma once

#include <QWidget>

class QLineEdit;

namespace Gallery {

// A text field in a rounded box filled with the surface colour: a 1 px
// outline at 20 % normally, 2 px primary while focused, in the error colour
// when marked invalid. An optional glyph sits before the text.
class OutlinedField : public QWidget {
    Q_OBJECT
public:
    OutlinedField(const QString &prefixIcon, int fontPixelSize, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    void setError(bool error);
    // Content padding around the text (and glyph).
    void setPadding(int horizontal, int vertical);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void relayout();

    QLineEdit *m_edit;
    QString m_icon;
    int m_padH = 16;
    int m_padV = 12;
    bool m_error = false;
};

} // namespace Gallery
