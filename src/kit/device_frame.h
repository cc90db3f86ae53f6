#pragma once

#include "kit/accessible_element.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

// Draws a phone or tablet around a content widget: the body with its bezel,
// side buttons, a camera notch or punch hole (phone) or dot (tablet), in
// portrait or landscape. The device keeps its proportions and is fitted into the widget.
//
// The content is laid out at the device's own screen size in logical pixels
// and drawn scaled down to the screen as drawn, so it looks as it would on
// the device. Where the drawing is too small for that to stay readable, the
// content is laid out at a smaller size instead (as a device's zoomed
// display does), never below minimumContentScale. Input reaches the content
// through the scaling. Assistive technology sees a group named after the
// device and its orientation, with the content inside.
class DeviceFrame : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    enum class Kind { Phone, Tablet };
    // How a phone's front camera meets its screen: a notch cut into the
    // edge, or a round hole punched just inside it.
    enum class Camera { Notch, PunchHole };

    // Drawn pixels per content pixel never go below this.
    static constexpr double minimumContentScale = 0.6;

    explicit DeviceFrame(QWidget *parent = nullptr);

    // The screen's size in portrait, in logical pixels (its proportions matter).
    void setDevice(Kind kind, QSize portraitScreen, Camera camera = Camera::Notch);
    Kind kind() const { return m_kind; }
    Camera camera() const { return m_camera; }
    void setLandscape(bool landscape);
    bool isLandscape() const { return m_landscape; }

    // Takes ownership; replaces (and deletes) the previous content. The
    // content becomes a window of its own, embedded in the drawn screen.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Where the screen is drawn, in this widget's coordinates.
    QRect screenRect() const;
    // The size the content is laid out at, and how much it is scaled by to
    // fill screenRect().
    QSize contentSize() const;
    double contentScale() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {120, 120}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleLabel() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeContent();
    QSize screenSize() const;  // the device's screen in the current orientation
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
    Camera m_camera = Camera::Notch;
    QSize m_screen{390, 844};
    bool m_landscape = false;
    QGraphicsScene *m_scene;
    QGraphicsView *m_view;
    QPointer<QGraphicsProxyWidget> m_proxy;
    QPointer<QWidget> m_content;
};
