#pragma once

#include <QWidget>

namespace Gallery {

// A floating panel with a spinner in the primary colour over a message.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(const QString &message, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_panel;
};

} // namespace Gallery
