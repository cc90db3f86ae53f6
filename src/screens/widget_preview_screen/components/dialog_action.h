#pragma once

#include <QAbstractButton>

namespace Gallery {

// A dialog's action button. Its colours follow the two flags: primary and
// destructive fill with the error colour, primary alone with primary,
// destructive alone outline in the error colour, neither is a plain text
// button in primary.
class DialogAction : public QAbstractButton {
    Q_OBJECT
public:
    DialogAction(const QString &label, bool isPrimary, bool isDestructive, QWidget *parent = nullptr);

    bool isPrimary() const { return m_primary; }
    bool isDestructive() const { return m_destructive; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_primary;
    bool m_destructive;
};

} // namespace Gallery
