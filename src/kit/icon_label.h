#pragma once

#include "theme/theme_colors.h"
#include "theme/theme_metrics.h"

#include <QWidget>

// One Material Icons glyph as a widget, coloured by a theme role (read at
// paint time) or by a fixed colour.
class IconLabel : public QWidget {
    Q_OBJECT
public:
    explicit IconLabel(const QString &name, int size = ThemeMetrics::iconSize,
                       ThemeColorRole role = &ThemeColors::onBackground, QWidget *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    void setIconSize(int size);
    void setColorRole(ThemeColorRole role);
    // A fixed colour, for the few glyphs whose colour is data (a status).
    void setColor(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    int m_size;
    ThemeColorRole m_role;
    QColor m_color;
};
