#pragma once

#include <QVariantMap>
#include <QWidget>

struct WidgetExample;

// The column beside the device that lists an example's editable
// properties; the gallery's entries have none yet.
class PropertiesPanel : public QWidget {
    Q_OBJECT
public:
    PropertiesPanel(const WidgetExample *example, const QVariantMap &properties, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
