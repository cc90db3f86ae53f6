#pragma once

#include <QColor>
#include <QWidget>

class PressTracker;

namespace Gallery {

// A flat outlined card showing a status: a tinted glyph, a title and a
// subtitle. The whole card is tappable.
class StatusCard : public QWidget {
    Q_OBJECT
public:
    StatusCard(const QString &title, const QString &subtitle, const QString &icon, const QColor &color,
               QWidget *parent = nullptr);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PressTracker *m_tracker;
};

} // namespace Gallery
