#pragma once

#include <QAbstractButton>
#include <functional>

namespace Gallery {

// The header row of an expandable tile: a glyph in primary, title and
// subtitle, and a chevron turned by `turns` (0..0.5).
class ExpandableTileHeader : public QAbstractButton {
    Q_OBJECT
public:
    ExpandableTileHeader(const QString &title, const QString &subtitle, const QString &icon,
                         std::function<double()> turns, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<double()> m_turns;
};

} // namespace Gallery
