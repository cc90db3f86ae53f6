#include "kit/device_frame.h"

#include "kit/accessible_element.h"
#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace ThemeMetrics;

namespace {

constexpr int kButtonRoom = 4; // side buttons stick out this far

// The view of the scaled screen. A plain widget repaints itself whole when
// it gains or loses the focus; this view only hands the focus on to what is
// on the screen, so the first touch of the screen does not redraw all of it.
// Assistive technology finds the content under it: the content is a window
// of its own in the widget tree.
class ScreenView : public QGraphicsView, public AccessibleElement {
public:
    ScreenView(QGraphicsScene *scene, DeviceFrame *frame) : QGraphicsView(scene, frame), m_frame(frame) {}

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleLabel() const override { return QStringLiteral("Screen"); }
    QList<QWidget *> accessibleExtraChildren() const override {
        if (QWidget *content = m_frame->content()) return {content};
        return {};
    }

protected:
    void focusInEvent(QFocusEvent *event) override { forward(event); }
    void focusOutEvent(QFocusEvent *event) override { forward(event); }

private:
    void forward(QFocusEvent *event) {
        if (scene()) QCoreApplication::sendEvent(scene(), event);
        m_frame->update(); // its focus ring
    }

    DeviceFrame *m_frame;
};

} // namespace

DeviceFrame::DeviceFrame(QWidget *parent)
    : QWidget(parent), m_scene(new QGraphicsScene(this)), m_view(new ScreenView(m_scene, this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The view only carries the scaled content: no frame, scroll bars or
    // background of its own (the screen colour shows until content comes).
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->setBackgroundBrush(Qt::NoBrush);
    m_view->viewport()->setAutoFillBackground(false);
    // The view takes the focus (a click lands on it through the viewport);
    // the viewport is no second stop for Tab or a screen reader.
    m_view->viewport()->setFocusPolicy(Qt::NoFocus);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    m_view->hide();
}

void DeviceFrame::setDevice(Kind kind, QSize portraitScreen, Camera camera) {
    m_kind = kind;
    m_camera = camera;
    m_screen = portraitScreen;
    updateGeometry();
    placeContent();
    update();
}

QString DeviceFrame::accessibleLabel() const {
    return QStringLiteral("%1 preview, %2")
        .arg(m_kind == Kind::Phone ? QStringLiteral("Phone") : QStringLiteral("Tablet"),
             m_landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

void DeviceFrame::setLandscape(bool landscape) {
    m_landscape = landscape;
    updateGeometry();
    placeContent();
    update();
}

void DeviceFrame::setContent(QWidget *content) {
    delete m_proxy; // and the content it holds
    m_content = content;
    m_view->setVisible(content != nullptr);
    if (content) {
        content->setParent(nullptr);
        // Into the scene before it takes the content, so that the content
        // is shown already in its place (what it finds above itself then
        // leads through the view to this frame).
        m_proxy = new QGraphicsProxyWidget;
        m_scene->addItem(m_proxy);
        m_proxy->setWidget(content);
        // Fills the sliver that rounding the scale may leave at the edges.
        m_view->setBackgroundBrush(content->palette().window());
    }
    placeContent();
}

int DeviceFrame::bezel() const { return m_kind == Kind::Phone ? phoneBezel : tabletBezel; }

int DeviceFrame::cornerRadius() const { return m_kind == Kind::Phone ? phoneCornerRadius : tabletCornerRadius; }

QSize DeviceFrame::screenSize() const { return m_landscape ? m_screen.transposed() : m_screen; }

QSizeF DeviceFrame::deviceSize() const { return QSizeF(screenSize()) + QSizeF(2 * bezel(), 2 * bezel()); }

QSize DeviceFrame::sizeHint() const {
    // Half size: real devices are larger than most screens can show.
    const QSizeF d = deviceSize() / 2;
    return (d + QSizeF(2 * kButtonRoom, 2 * kButtonRoom)).toSize();
}

QRectF DeviceFrame::bodyRect() const {
    const QSizeF device = deviceSize();
    const QRectF area = QRectF(rect()).adjusted(kButtonRoom, kButtonRoom, -kButtonRoom, -kButtonRoom);
    const QSizeF fitted = device.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center().x() - fitted.width() / 2, area.center().y() - fitted.height() / 2, fitted.width(),
                  fitted.height());
}

// Small drawings keep a readable bezel: never under 60 % of the real one.
double DeviceFrame::bezelPixels() const { return qMax(bezel() * 0.6, bezel() * scale()); }

double DeviceFrame::bodyRadius() const { return qMax(8.0, cornerRadius() * scale()); }

QRect DeviceFrame::screenRect() const {
    const double b = bezelPixels();
    return bodyRect().adjusted(b, b, -b, -b).toAlignedRect();
}

double DeviceFrame::scale() const { return bodyRect().width() / deviceSize().width(); }

double DeviceFrame::contentScale() const {
    const QSize drawn = screenRect().size(), device = screenSize();
    const double fit = qMin(double(drawn.width()) / device.width(), double(drawn.height()) / device.height());
    return qMax(fit, minimumContentScale);
}

// Rounded down, so that the scaled content never spills past the screen.
QSize DeviceFrame::contentSize() const {
    const QSize drawn = screenRect().size();
    const double s = contentScale();
    return QSize(int(std::floor(drawn.width() / s + 1e-6)), int(std::floor(drawn.height() / s + 1e-6)));
}

QPainterPath DeviceFrame::screenPath() const {
    const double radius = qMax(4.0, bodyRadius() - bezelPixels());
    QPainterPath path;
    path.addRoundedRect(QRectF(screenRect()), radius, radius);
    return path;
}

// The camera: on phones a notch cut into the middle of the screen's top
// edge, or a hole just below it, on the left edge once the phone is turned
// (the short side keeps it); on tablets a dot in the bezel of that side.
QPainterPath DeviceFrame::cameraPath() const {
    const QRectF screen = screenRect();
    QPainterPath path;
    if (m_kind == Kind::Phone) {
        const double shortSide = qMin(screen.width(), screen.height());
        if (m_camera == Camera::PunchHole) {
            const double hole = qMax(4.0, shortSide * 0.045);
            const QPointF at = m_landscape ? QPointF(screen.left() + hole * 1.5, screen.center().y())
                                           : QPointF(screen.center().x(), screen.top() + hole * 1.5);
            path.addEllipse(at, hole / 2, hole / 2);
            return path;
        }
        const double length = shortSide * 0.45, depth = qMax(5.0, shortSide * 0.075);
        // Twice as deep as shown: the outer half lies beyond the edge, so
        // only the inner corners show their rounding.
        const QRectF notch = m_landscape
                                 ? QRectF(screen.left() - depth, screen.center().y() - length / 2, 2 * depth, length)
                                 : QRectF(screen.center().x() - length / 2, screen.top() - depth, length, 2 * depth);
        path.addRoundedRect(notch, depth / 2, depth / 2);
        return path.intersected(screenPath());
    }
    const QRectF body = bodyRect();
    const double dot = qMax(3.0, 6 * scale() + 2);
    const QPointF at = m_landscape ? QPointF(body.left() + (screen.left() - body.left()) / 2, body.center().y())
                                   : QPointF(body.center().x(), body.top() + (screen.top() - body.top()) / 2);
    path.addEllipse(at, dot / 2, dot / 2);
    return path;
}

void DeviceFrame::resizeEvent(QResizeEvent *event) {
    placeContent();
    QWidget::resizeEvent(event);
}

// The content is laid out at contentSize(), scaled onto the screen and
// clipped to its rounded corners, minus the notch.
void DeviceFrame::placeContent() {
    if (!m_proxy) return;
    const QRect screen = screenRect();
    const QSize size = contentSize();
    m_proxy->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    m_view->setGeometry(screen);
    m_view->setTransform(QTransform::fromScale(contentScale(), contentScale()));
    const QPainterPath visible = screenPath().subtracted(cameraPath()).translated(-screen.topLeft());
    m_view->setMask(QRegion(visible.toFillPolygon().toPolygon()));
}

void DeviceFrame::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = bodyRect();
    const double radius = bodyRadius();

    // Side buttons first, so the body covers their inner half.
    p.setPen(Qt::NoPen);
    p.setBrush(c.deviceBezelEdge);
    const double len = qMax(16.0, qMax(body.width(), body.height()) * 0.07);
    if (!m_landscape) {
        p.drawRoundedRect(QRectF(body.right() - 2, body.top() + body.height() * 0.22, kButtonRoom + 2, len * 1.4), 2,
                          2);
        p.drawRoundedRect(QRectF(body.left() - kButtonRoom, body.top() + body.height() * 0.18, kButtonRoom + 2, len), 2,
                          2);
        p.drawRoundedRect(
            QRectF(body.left() - kButtonRoom, body.top() + body.height() * 0.18 + len * 1.3, kButtonRoom + 2, len), 2,
            2);
    } else {
        p.drawRoundedRect(
            QRectF(body.left() + body.width() * 0.22, body.top() - kButtonRoom, len * 1.4, kButtonRoom + 2), 2, 2);
        p.drawRoundedRect(QRectF(body.right() - body.width() * 0.18 - len, body.bottom() - 2, len, kButtonRoom + 2), 2,
                          2);
    }

    // Body with a thin lighter rim.
    p.setBrush(c.deviceBezel);
    p.setPen(QPen(c.deviceBezelEdge, 1.5));
    p.drawRoundedRect(body.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);

    // The screen shows while there is no content.
    p.setPen(Qt::NoPen);
    p.fillPath(screenPath(), c.background);
    p.fillPath(cameraPath(), m_kind == Kind::Phone ? c.deviceBezel : c.deviceBezelEdge);
    // The keyboard is on the screen: a ring just around it, on the bezel.
    if (m_view->hasFocus()) KitPaint::focusRing(p, QRectF(screenRect()).adjusted(-4, -4, 4, 4), bodyRadius());
}
