#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

// Draws a phone or tablet around a content widget: the body with its bezel,
// side buttons, a camera notch (phone) or dot (tablet), in portrait or
// landscape. The device keeps its proportions and is fitted into the widget;
// the content fills the device's screen at that size (it is not scaled).
class DeviceFrame : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Phone, Tablet };

    explicit DeviceFrame(QWidget *parent = nullptr);

    // The screen's size in portrait, in logical pixels (its proportions matter).
    void setDevice(Kind kind, QSize portraitScreen);
    Kind kind() const { return m_kind; }
    void setLandscape(bool landscape);
    bool isLandscape() const { return m_landscape; }

    // Takes ownership; replaces (and deletes) the previous content.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Where the screen is drawn, in this widget's coordinates.
    QRect screenRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeContent();
    QSizeF deviceSize() const; // screen plus bezel, in the current orientation
    QRectF bodyRect() const;
    double scale() const; // drawn size / device size
    double bezelPixels() const;
    double bodyRadius() const;
    QPainterPath screenPath() const;
    QPainterPath cameraPath() const;
    int bezel() const;
    int cornerRadius() const;

    Kind m_kind = Kind::Phone;
    QSize m_screen{390, 844};
    bool m_landscape = false;
    QPointer<QWidget> m_content;
};
