#pragma once

#include <QAbstractButton>

namespace Gallery {

// A frosted-glass button: what lies behind it is blurred, tinted with the
// primary colour, with a glyph and label in primary.
class GlassButton : public QAbstractButton {
    Q_OBJECT
public:
    GlassButton(const QString &label, const QString &icon, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
};

} // namespace Gallery
