#pragma once

#include <QWidget>

namespace Gallery {

// A rounded chip with a tag's text and a cross that asks to delete it.
class TagChip : public QWidget {
    Q_OBJECT
public:
    explicit TagChip(const QString &tag, QWidget *parent = nullptr);

    QString tag() const { return m_tag; }
    // Where the cross is drawn.
    QRect deleteRect() const;

    QSize sizeHint() const override;

signals:
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_tag;
};

} // namespace Gallery
