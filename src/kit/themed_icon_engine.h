#pragma once

#include "theme/theme_colors.h"

#include <QIconEngine>

// Draws one Material Icons glyph at whatever size is asked, in a fixed colour
// or in a theme role looked up at paint time (muted when disabled).
class ThemedIconEngine : public QIconEngine {
public:
    ThemedIconEngine(QString name, ThemeColorRole role);
    ThemedIconEngine(QString name, QColor color);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    QString iconName() override;

private:
    QColor colorFor(QIcon::Mode mode) const;

    QString m_name;
    ThemeColorRole m_role = nullptr;
    QColor m_color;
};
