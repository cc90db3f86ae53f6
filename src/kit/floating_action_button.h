#pragma once

#include <QAbstractButton>
#include <QPointer>

// A round Material floating action button with one glyph and a soft shadow.
// The widget is larger than the circle by the shadow's room
// (ThemeMetrics::fabShadowMargin); only the circle takes clicks. Its tool
// tip, the only words it shows, is also its accessible name.
class FloatingActionButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FloatingActionButton(const QString &iconName, QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }
    void setIconName(const QString &name);

    // Floats the button over host's bottom-right corner, `margin` from its
    // edges, and keeps it there as host resizes. Reparents to host.
    void placeBottomRight(QWidget *host, int margin);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void follow();

    QString m_iconName;
    QPointer<QWidget> m_host;
    int m_margin = 0;
};
