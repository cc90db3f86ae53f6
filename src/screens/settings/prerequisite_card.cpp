/*
 * Draws a fixed-size status card for one tool entirely in paintEvent, without child widgets.
 * setStatus stores the outcome of a check and asks for a repaint; the colours, the status icon and
 * the chip's text are derived from it anew at each paint. The layout works from both ends: the
 * icons, name and description run down from the top, while the chip is placed up from the bottom.
 */
#include "screens/settings/prerequisite_card.h"

#include "kit/icons.h"
#include "theme/app_theme.h"
#include "widgets/material_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 180;
constexpr int kRadius = 12;
constexpr int kPadding = 16;
constexpr int kIconSize = 28;
constexpr int kStarSize = 14;
constexpr int kStatusIconSize = 20;
constexpr int kChipRadius = 8;
constexpr int kChipPaddingH = 8;
constexpr int kChipPaddingV = 4;

// Sizes are set in pixels, not points, so the text keeps its proportion to the card's fixed pixel
// layout.
QFont sizedFont(const QFont &base, int pixelSize, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

PrerequisiteCard::PrerequisiteCard(QString name, QString description, QString iconName, bool essential, QWidget *parent)
    : QWidget(parent), m_name(std::move(name)), m_description(std::move(description)), m_iconName(std::move(iconName)),
      m_essential(essential) {
    setFixedSize(sizeHint());
    // The name is only painted, so it has to be given to assistive technology separately.
    setAccessibleName(m_name);
}

QSize PrerequisiteCard::sizeHint() const { return {kWidth, kHeight}; }

void PrerequisiteCard::setStatus(bool installed, const QString &version) {
    m_installed = installed;
    m_version = version;
    update();
}

// Shared by descriptionLines and paintEvent, so the lines are measured in the font they are drawn
// in.
QFont PrerequisiteCard::descriptionFont() const { return sizedFont(font(), 14, QFont::Normal); }

QStringList PrerequisiteCard::descriptionLines() const {
    // One line where it fits, else broken at a space into two; only a second
    // line that still does not fit is cut.
    const QFontMetrics metrics(descriptionFont());
    // 200 - 2 * 16 - 4 = 164, the inner width in paintEvent: the last 4 are the insets of the
    // face, 1.5 at the left and 2.5 at the right. Change them together.
    const int width = kWidth - 2 * kPadding - 4;
    if (metrics.horizontalAdvance(m_description) <= width) return {m_description};
    // Goes back one space at a time until the text before it fits, which makes the first line as
    // long as possible: "Version control system" is tried as "Version control", then as "Version".
    // The loop stops at 0, because a start of -1 would make lastIndexOf search from the end again.
    qsizetype split = m_description.lastIndexOf(u' ');
    while (split > 0 && metrics.horizontalAdvance(m_description.left(split)) > width)
        split = m_description.lastIndexOf(u' ', split - 1);
    // There is no space to break at, or even the first word is too wide, so the whole text becomes
    // one cut line.
    if (split <= 0) return {metrics.elidedText(m_description, Qt::ElideRight, width)};
    return {m_description.left(split), metrics.elidedText(m_description.mid(split + 1), Qt::ElideRight, width)};
}

// Colours the border, the tool icon and the status icon; the chip picks its own shades in
// paintEvent.
QColor PrerequisiteCard::statusColor() const {
    if (m_installed) return MaterialColors::green500;
    return m_essential ? MaterialColors::red500 : MaterialColors::orange500;
}

QString PrerequisiteCard::chipText() const {
    if (!m_installed) return QStringLiteral("Not Installed");
    // A tool that ran but printed no version is installed all the same.
    return m_version.isEmpty() ? QStringLiteral("No Version") : m_version;
}

void PrerequisiteCard::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors &theme = AppTheme::current().colors;
    const QColor status = statusColor();

    // A raised card: a soft shadow under the rounded face, the border in the status colour.
    const QRectF face = QRectF(rect()).adjusted(1.5, 1.5, -2.5, -3.5);
    QColor shadow = theme.shadow;
    shadow.setAlphaF(0.18f);
    QPainterPath shadowPath;
    // The face ends at 176.5 of the card's 180 pixels, so the shadow, moved down by 2, ends at
    // 178.5 and is not clipped by the widget.
    shadowPath.addRoundedRect(face.translated(0, 2), kRadius, kRadius);
    painter.fillPath(shadowPath, shadow);
    QPainterPath facePath;
    facePath.addRoundedRect(face, kRadius, kRadius);
    painter.fillPath(facePath, theme.card);
    QColor border = status;
    border.setAlphaF(0.5f);
    painter.setPen(QPen(border, 1));
    painter.drawPath(facePath);

    // Top row: the tool icon; at the right the star and the status icon.
    const QRectF inner = face.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    Icons::paint(painter, QRectF(inner.left(), inner.top(), kIconSize, kIconSize), m_iconName, status);
    // The smaller icons are centred on the tool icon's height: the status icon sits (28 - 20) / 2
    // = 4 pixels lower, the star (28 - 14) / 2 = 7.
    QRectF statusIcon(inner.right() - kStatusIconSize, inner.top() + (kIconSize - kStatusIconSize) / 2.0,
                      kStatusIconSize, kStatusIconSize);
    Icons::paint(painter, statusIcon, m_installed ? QStringLiteral("check_circle") : QStringLiteral("error"), status);
    if (m_essential)
        Icons::paint(painter,
                     QRectF(statusIcon.left() - 4 - kStarSize, inner.top() + (kIconSize - kStarSize) / 2.0, kStarSize,
                            kStarSize),
                     QStringLiteral("star"), MaterialColors::amber700);

    // Name and description.
    qreal y = inner.top() + kIconSize + 12;
    const QFont nameFont = sizedFont(font(), 18, QFont::Bold);
    painter.setFont(nameFont);
    painter.setPen(theme.onSurface);
    const int nameHeight = QFontMetrics(nameFont).height();
    painter.drawText(QRectF(inner.left(), y, inner.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(m_name, Qt::ElideRight, int(inner.width())));
    // y is the top of the next row and moves on by measured font heights, so rows do not overlap
    // when the font family changes.
    y += nameHeight + 4;
    const QFont descriptionFont = this->descriptionFont();
    painter.setFont(descriptionFont);
    painter.setPen(MaterialColors::grey600);
    const int lineHeight = QFontMetrics(descriptionFont).height();
    for (const QString &line : descriptionLines()) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }

    // The chip at the bottom: the version, or "Not Installed" in the status tone.
    const bool showsVersion = m_installed;
    const QFont chipFont = sizedFont(font(), 12, showsVersion ? QFont::Normal : QFont::Medium);
    const QFontMetrics chipMetrics(chipFont);
    // The text is cut before the chip is measured: of the inner width of 164 it gets at most 148,
    // so with 8 pixels at each side the chip stays within the card.
    const QString text = chipMetrics.elidedText(chipText(), Qt::ElideRight, int(inner.width()) - 2 * kChipPaddingH);
    const qreal chipHeight = chipMetrics.height() + 2 * kChipPaddingV;
    // Anchored to the bottom, so the chip stays in place whether the description takes one line or
    // two.
    const QRectF chip(inner.left(), inner.bottom() - chipHeight,
                      chipMetrics.horizontalAdvance(text) + 2 * kChipPaddingH, chipHeight);
    // The greys are for an installed tool, "No Version" included; a missing one gets red shades
    // when essential and orange ones otherwise.
    QColor fill = MaterialColors::grey100, edge = MaterialColors::grey300, ink = MaterialColors::grey700;
    if (!showsVersion) {
        fill = m_essential ? MaterialColors::red50 : MaterialColors::orange50;
        edge = m_essential ? MaterialColors::red100 : MaterialColors::orange100;
        ink = m_essential ? MaterialColors::red700 : MaterialColors::orange700;
    }
    QPainterPath chipPath;
    // The pen straddles the path, so moving in by half its width keeps the outline inside the
    // chip's rectangle.
    chipPath.addRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), kChipRadius, kChipRadius);
    painter.fillPath(chipPath, fill);
    painter.setPen(QPen(edge, 1));
    painter.drawPath(chipPath);
    painter.setFont(chipFont);
    painter.setPen(ink);
    painter.drawText(chip, Qt::AlignCenter, text);
}
