/*
 * Loads an image file into a pixmap scaled for the widget, and paints it, or a placeholder glyph,
 * inside a rounded frame. setFile() leaves a null pixmap for an empty path or a failed load, and
 * paintEvent() picks the glyph from that alone.
 */
#include "screens/create_project/icon_preview.h"

#include "base/errors.h"
#include "base/user_file.h"
#include "kit/icons.h"
#include "services/file_service.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QPainter>
#include <QPainterPath>

IconPreview::IconPreview(int size, QWidget *parent) : QWidget(parent) { setFixedSize(size, size); }

void IconPreview::setFile(const QString &path) {
    // Cleared first, so that a failed read does not leave the previous icon showing.
    m_image = QPixmap();
    // Read like the icon that is stored (which refuses what this shows no preview of).
    try {
        if (!path.isEmpty()) m_image.loadFromData(UserFile::read(path, FileService::maxIconBytes));
    } catch (const Exception &) {
    }
    if (!m_image.isNull())
        m_image = m_image.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

void IconPreview::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    // The half-pixel inset puts the border's one-pixel stroke on whole pixels: the left edge at
    // 0.5 covers 0 to 1.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ThemeMetrics::cornerRadius,
                         ThemeMetrics::cornerRadius);
    p.fillPath(shape, c.surface);
    if (m_image.isNull()) {
        const QRectF glyph =
            QRectF(rect()).adjusted(width() * 0.25, height() * 0.25, -width() * 0.25, -height() * 0.25);
        Icons::paint(p, glyph, QStringLiteral("image"), c.mutedText);
    } else {
        p.setClipPath(shape);
        QSizeF shown = m_image.deviceIndependentSize();
        p.drawPixmap(QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), m_image,
                     QRectF(m_image.rect()));
        // The border is drawn without the clip, which would cut off the outer half of its stroke.
        p.setClipping(false);
    }
    p.setPen(QPen(c.inputBorder, 1));
    p.drawPath(shape);
}
