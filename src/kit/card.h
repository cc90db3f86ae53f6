#pragma once

#include "kit/accessible_element.h"
#include "theme/theme_colors.h"
#include "theme/theme_metrics.h"

#include <QWidget>

class PressTracker;
class QVBoxLayout;

// A flat Material card: a rounded rectangle in the card colour (radius 8,
// no elevation) with a vertical layout inside (padding 16, spacing 8).
// Optionally clickable: it then tints on hover and press, takes the keyboard
// focus, and emits clicked() on a left-button release inside it or on Space
// or Enter. Assistive technology sees a clickable card as a button named by
// the texts it shows (unless it has an accessible name), any other as a group.
class Card : public QWidget, public AccessibleElement {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);

    // The layout that holds the card's content; its margins are the padding.
    QVBoxLayout *body() const { return m_body; }

    void setClickable(bool clickable);
    bool isClickable() const;
    void setRadius(int radius);
    void setFillRole(ThemeColorRole role);
    // A 1 px border in that role at that opacity (none by default).
    void setBorderRole(ThemeColorRole role, double opacity = 1.0);

    QAccessible::Role accessibleRole() const override;
    QString accessibleLabel() const override;
    bool isAccessiblePressable() const override { return isClickable(); }
    void accessiblePress() override { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_body;
    PressTracker *m_press;
    int m_radius = ThemeMetrics::cornerRadius;
    ThemeColorRole m_fill = &ThemeColors::card;
    ThemeColorRole m_border = nullptr;
    double m_borderOpacity = 1.0;
};
