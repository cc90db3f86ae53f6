#pragma once

#include <QWidget>

class QComboBox;
class QToolButton;

// The bar above the device: the device drop-down, then the orientation and
// theme toggles. It shows the state it is given and reports the user's
// choices; the screen owns the state.
class PreviewToolbar : public QWidget {
    Q_OBJECT
public:
    explicit PreviewToolbar(QWidget *parent = nullptr);

    void setState(int deviceIndex, bool dark, bool landscape);

    QComboBox *devices() const { return m_devices; }
    QToolButton *orientationButton() const { return m_orientation; }
    QToolButton *themeButton() const { return m_theme; }

signals:
    void deviceChosen(int index);
    void orientationToggled();
    void themeToggled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QComboBox *m_devices;
    QToolButton *m_orientation;
    QToolButton *m_theme;
};
