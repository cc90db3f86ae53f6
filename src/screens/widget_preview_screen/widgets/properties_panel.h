#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QToolButton;
struct WidgetExample;

// The column beside the device that lists an example's editable
// properties. The gallery's entries have none yet, so it starts collapsed
// to a slim strip, leaving the device the room; its button opens it to show
// that there is nothing to edit, and closes it again.
class PropertiesPanel : public QWidget {
    Q_OBJECT
public:
    PropertiesPanel(const WidgetExample *example, const QVariantMap &properties, QWidget *parent = nullptr);

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    QToolButton *toggleButton() const { return m_toggle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_collapsed = false;
    QToolButton *m_toggle;
    QLabel *m_title;
    QWidget *m_body;
};
