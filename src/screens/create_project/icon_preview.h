#pragma once

#include <QPixmap>
#include <QWidget>

// A small square preview of a picked icon file, or an image placeholder
// glyph while none is picked (or the file is not an image).
class IconPreview : public QWidget {
    Q_OBJECT
public:
    explicit IconPreview(int size, QWidget *parent = nullptr);

    void setFile(const QString &path);
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_image;
};
