#include "kit/device_frame.h"

#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>
#include <QPainterPath>

using namespace ThemeMetrics;

namespace {
constexpr int kButtonRoom = 4; // side buttons stick out this far
} // namespace

DeviceFrame::DeviceFrame(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DeviceFrame::setDevice(Kind kind, QSize portraitScreen) {
    m_kind = kind;
    m_screen = portraitScreen;
    updateGeometry();
    placeContent();
    update();
}

void DeviceFrame::setLandscape(bool landscape) {
    m_landscape = landscape;
    updateGeometry();
    placeContent();
    update();
}

void DeviceFrame::setContent(QWidget *content) {
    delete m_content;
    m_content = content;
    if (content) {
        content->setParent(this);
        content->show();
    }
    placeContent();
}

int DeviceFrame::bezel() const { return m_kind == Kind::Phone ? phoneBezel : tabletBezel; }

int DeviceFrame::cornerRadius() const { return m_kind == Kind::Phone ? phoneCornerRadius : tabletCornerRadius; }

QSizeF DeviceFrame::deviceSize() const {
    const QSize screen = m_landscape ? m_screen.transposed() : m_screen;
    return QSizeF(screen) + QSizeF(2 * bezel(), 2 * bezel());
}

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

QPainterPath DeviceFrame::screenPath() const {
    const double radius = qMax(4.0, bodyRadius() - bezelPixels());
    QPainterPath path;
    path.addRoundedRect(QRectF(screenRect()), radius, radius);
    return path;
}

// The camera: a notch pill over the screen on phones, a dot in the bezel on tablets.
QPainterPath DeviceFrame::cameraPath() const {
    const QRectF screen = screenRect();
    QPainterPath path;
    if (m_kind == Kind::Phone) {
        const double w = m_landscape ? qMax(10.0, screen.width() * 0.05) : screen.width() * 0.3;
        const double h = m_landscape ? screen.height() * 0.3 : qMax(10.0, screen.height() * 0.035);
        const QRectF notch = m_landscape ? QRectF(screen.left() - h, screen.center().y() - h / 2, w + h, h)
                                         : QRectF(screen.center().x() - w / 2, screen.top() - w, w, h + w);
        const double r = qMin(notch.width(), notch.height()) / 2;
        path.addRoundedRect(notch, r, r);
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

// The content is clipped to the rounded screen, minus the notch.
void DeviceFrame::placeContent() {
    if (!m_content) return;
    const QRect screen = screenRect();
    m_content->setGeometry(screen);
    const QPainterPath visible = screenPath().subtracted(cameraPath()).translated(-screen.topLeft());
    m_content->setMask(QRegion(visible.toFillPolygon().toPolygon()));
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
        p.drawRoundedRect(QRectF(body.right() - 2, body.top() + body.height() * 0.22, kButtonRoom + 2, len * 1.4), 2, 2);
        p.drawRoundedRect(QRectF(body.left() - kButtonRoom, body.top() + body.height() * 0.18, kButtonRoom + 2, len), 2, 2);
        p.drawRoundedRect(QRectF(body.left() - kButtonRoom, body.top() + body.height() * 0.18 + len * 1.3,
                                 kButtonRoom + 2, len), 2, 2);
    } else {
        p.drawRoundedRect(QRectF(body.left() + body.width() * 0.22, body.top() - kButtonRoom, len * 1.4, kButtonRoom + 2), 2, 2);
        p.drawRoundedRect(QRectF(body.right() - body.width() * 0.18 - len, body.bottom() - 2, len, kButtonRoom + 2), 2, 2);
    }

    // Body with a thin lighter rim.
    p.setBrush(c.deviceBezel);
    p.setPen(QPen(c.deviceBezelEdge, 1.5));
    p.drawRoundedRect(body.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);

    // The screen shows while there is no content.
    p.setPen(Qt::NoPen);
    p.fillPath(screenPath(), c.background);
    p.fillPath(cameraPath(), m_kind == Kind::Phone ? c.deviceBezel : c.deviceBezelEdge);
}
