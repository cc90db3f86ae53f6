#pragma once

#include <QAbstractButton>

namespace Gallery {

// A full-width button of an action sheet: an optional glyph and a label, in
// on-surface, in the error colour (destructive) or outlined (cancel).
class ActionSheetButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { Plain, Destructive, Cancel };

    ActionSheetButton(const QString &label, const QString &icon, Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    Kind m_kind;
};

} // namespace Gallery
