/*
 * Draws a project card with painter calls alone, so a card has no child widgets. CardLayout turns
 * a cell rectangle into the place of each part, while rowsOf and rowTexts turn the project's data
 * into labels and shortened values. paint, visibleTexts and detailsRect share these helpers, so a
 * change to geometry or text belongs in the helpers and not in one of the callers. Nothing is kept
 * between calls: layout, fonts and texts are worked out again each time.
 */
#include "screens/dashboard/widgets/project_card.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QListView>
#include <QPainter>
#include <array>
#include <QPainterPath>

namespace {

using namespace ThemeMetrics;

constexpr int kCardMargin = 8; // gap around a card inside its grid cell
constexpr int kRowHeight = 28;
constexpr int kHeaderIcon = 28;

QString notSet(const QString &value) { return value.isEmpty() ? QStringLiteral("Not set") : value; }

struct Row {
    const char *icon;
    QString label;
    QString value;
};

// The three entries pair by index with CardLayout::rows, so a fourth row needs both arrays and the
// card's height changed. Only the Firebase ids go through notSet; an empty path stays empty.
std::array<Row, 3> rowsOf(const ProjectCardData &p) {
    return {Row{"folder_open", QStringLiteral("Path"), p.path},
            Row{"cloud", QStringLiteral("Dev Firebase"), notSet(p.devFirebaseProjectId)},
            Row{"cloud_done", QStringLiteral("Prod Firebase"), notSet(p.prodFirebaseProjectId)}};
}

QFont fontOf(int pixelSize, bool bold) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Geometry shared by painting and visibleTexts, so the test sees what is painted.
struct CardLayout {
    QRect card, header, name, bundle;
    std::array<QRect, 3> rows;
    QRect details;

    // Works inwards from the cell: the margin gives the card, and the padding gives the inner
    // area. A 350 by 318 cell leaves a card of 334 by 302, 8 pixels being taken from each side.
    explicit CardLayout(const QRect &cell) {
        card = cell.adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
        const QRect inner = card.adjusted(padding, padding, -padding, -padding);
        header = QRect(inner.left(), inner.top(), kHeaderIcon, kHeaderIcon);
        // QRect::right() is the last pixel inside the rectangle, so the gap between icon and text
        // is spacing + 3 pixels.
        const int textLeft = header.right() + spacing + 4;
        // With the inner top at 0, the name covers -2 to 19 and the bundle id 21 to 38, so the
        // rows start at 38 + padding and follow each other every 28 pixels.
        name = QRect(textLeft, inner.top() - 2, inner.right() - textLeft, 22);
        bundle = QRect(textLeft, name.bottom() + 2, name.width(), 18);
        int y = bundle.bottom() + padding;
        for (QRect &r : rows) {
            r = QRect(inner.left(), y, inner.width(), kRowHeight);
            y += kRowHeight;
        }
        // Anchored to the bottom right corner and not to the last row, so it keeps its place when
        // the row heights change.
        details = QRect(inner.right() - 120, inner.bottom() - 30, 120, 30);
    }
};

QString elide(const QString &text, const QFont &font, int width) {
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

// "Label: " in bold, then the value elided into what is left.
std::pair<QString, QString> rowTexts(const Row &row, int width) {
    // `width` is the whole row, icon included; the icon, the gap and the bold label are subtracted
    // here. The label is never shortened, so on a very narrow card the remainder can be negative,
    // and it is then taken as 0.
    const QFont bold = fontOf(baseFontPixelSize - 1, true), normal = fontOf(baseFontPixelSize - 1, false);
    const QString label = row.label + QStringLiteral(": ");
    const int valueWidth = width - iconSize - spacing - QFontMetrics(bold).horizontalAdvance(label);
    return {label, elide(row.value, normal, std::max(0, valueWidth))};
}

} // namespace

QSize ProjectCard::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const {
    // A card fills its grid cell; the grid sets the cell from the view's width.
    if (auto *view = qobject_cast<const QListView *>(option.widget); view && view->gridSize().isValid())
        return view->gridSize();
    // Used when the option's widget is not a QListView or its grid size has not been set yet.
    return {projectCardMaxWidth, int(projectCardMaxWidth / projectCardAspect)};
}

// `cardWidth` is the width of the whole cell, margins included: 350 stands for a painted card of
// 334. The cell sits at the origin because only the widths matter for shortening.
QStringList ProjectCard::visibleTexts(const ProjectCardData &p, int cardWidth) {
    const CardLayout layout(QRect(0, 0, cardWidth, int(cardWidth / projectCardAspect)));
    QStringList texts{elide(p.name, fontOf(baseFontPixelSize + 2, true), layout.name.width()),
                      elide(p.bundleId, fontOf(smallFontPixelSize, false), layout.bundle.width())};
    const auto rows = rowsOf(p);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto [label, value] = rowTexts(rows[i], layout.rows[i].width());
        texts << label + value;
    }
    return texts;
}

void ProjectCard::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const auto p = index.data(DataRole).value<ProjectCardData>();
    // The colours are read at each paint, so a changed theme shows with the next repaint.
    const ThemeColors &c = AppTheme::current().colors;
    const CardLayout layout(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(layout.card), cornerRadius, cornerRadius);
    painter->fillPath(shape, c.card);
    // The tint and outline go over the card's fill but under the icons and texts, which are drawn
    // later.
    if (hovered) {
        painter->fillPath(shape, c.selectedTint);
        painter->setPen(QPen(c.primaryContainer, 1));
        painter->drawPath(shape);
    }

    Icons::paint(*painter, layout.header, QStringLiteral("folder"), c.secondary);
    painter->setPen(c.onSurface);
    const QFont nameFont = fontOf(baseFontPixelSize + 2, true);
    painter->setFont(nameFont);
    painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter, elide(p.name, nameFont, layout.name.width()));
    const QFont bundleFont = fontOf(smallFontPixelSize, false);
    painter->setFont(bundleFont);
    painter->setPen(c.mutedText);
    painter->drawText(layout.bundle, Qt::AlignLeft | Qt::AlignVCenter,
                      elide(p.bundleId, bundleFont, layout.bundle.width()));

    const auto rows = rowsOf(p);
    for (size_t i = 0; i < rows.size(); ++i) {
        const QRect r = layout.rows[i];
        // QRect::center() rounds down: a 28 pixel row starting at 0 has its centre at 13, although
        // its middle is 14. The + 1 makes up for this.
        Icons::paint(*painter, QRectF(r.left(), r.center().y() - iconSize / 2.0 + 1, iconSize, iconSize),
                     QString::fromLatin1(rows[i].icon), c.mutedText);
        const auto [label, value] = rowTexts(rows[i], r.width());
        const QFont bold = fontOf(baseFontPixelSize - 1, true);
        QRect text = r.adjusted(iconSize + spacing, 0, 0, 0);
        painter->setPen(c.onSurface);
        painter->setFont(bold);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, label);
        // Moves past the label by the same bold width that rowTexts subtracted, so the space left
        // is exactly the width the value was shortened to.
        text.setLeft(text.left() + QFontMetrics(bold).horizontalAdvance(label));
        painter->setFont(fontOf(baseFontPixelSize - 1, false));
        // Compares the full value and not the shortened one, so the placeholder stays muted even
        // when it is cut.
        painter->setPen(rows[i].value == QStringLiteral("Not set") ? c.mutedText : c.onSurface);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, value);
    }

    const QFont detailsFont = fontOf(baseFontPixelSize, true);
    painter->setFont(detailsFont);
    painter->setPen(c.secondary);
    const QString details = QStringLiteral("See Details");
    const int arrowSize = iconSize - 2;
    const int textWidth = QFontMetrics(detailsFont).horizontalAdvance(details);
    // Laid out from the right edge leftwards: the arrow, a gap of 6 pixels, then the text in a box
    // as wide as the text itself.
    const QRect arrow(layout.details.right() - arrowSize, layout.details.center().y() - arrowSize / 2, arrowSize,
                      arrowSize);
    painter->drawText(QRect(arrow.left() - 6 - textWidth, layout.details.top(), textWidth, layout.details.height()),
                      Qt::AlignVCenter, details);
    Icons::paint(*painter, arrow, QStringLiteral("arrow_forward"), c.secondary);
    if (option.state & QStyle::State_HasFocus) KitPaint::focusRing(*painter, QRectF(layout.card), cornerRadius);
    painter->restore();
}

QRect ProjectCard::detailsRect(const QRect &cell) { return CardLayout(cell).details; }
