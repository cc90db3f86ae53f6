#include "kit/drop_down.h"

#include "kit/icons.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kArrowSize = 24;
constexpr int kArrowInset = 4;

} // namespace

// The styled delegate lets the style sheet size and colour the rows of the list.
DropDown::DropDown(QWidget *parent) : QComboBox(parent) { setItemDelegate(new QStyledItemDelegate(this)); }

void DropDown::paintEvent(QPaintEvent *event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    const QRectF arrow(width() - kArrowSize - kArrowInset, (height() - kArrowSize) / 2.0, kArrowSize, kArrowSize);
    // The text colour the style sheet gave this box, also where a screen restyles it.
    Icons::paint(painter, arrow, QStringLiteral("arrow_drop_down"), palette().color(QPalette::ButtonText));
}
