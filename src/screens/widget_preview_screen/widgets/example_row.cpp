/*
 * Draws a clickable row of title, description and chevron by hand and works out its own height
 * from the text. The layout asks heightForWidth for that height and paintEvent later breaks the
 * same text again; both go through textWidth, wrapped and the two font helpers, and have to agree
 * or lines are cut off. Presses arrive through the tracker and leave as clicked with a pointer to
 * the example. The row keeps only a reference to that example, which must outlive it.
 */
#include "screens/widget_preview_screen/widgets/example_row.h"

#include "kit/icons.h"
#include "kit/kit_paint.h"
#include "kit/press_tracker.h"
#include "screens/widget_preview_screen/models/widget_example.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

using namespace ThemeMetrics;

namespace {

constexpr int kPadH = 16;
constexpr int kPadV = 10;
constexpr int kChevron = 20;
constexpr int kMaxLines = 2;

QFont titleFont() {
    QFont f;
    f.setPixelSize(baseFontPixelSize);
    f.setWeight(QFont::Medium);
    return f;
}

QFont descriptionFont() {
    QFont f;
    f.setPixelSize(smallFontPixelSize);
    return f;
}

// The text in at most kMaxLines lines of `width`, the last cut with an
// ellipsis when more would follow.
QStringList wrapped(const QString &text, const QFont &font, int width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last allowed line gets the whole rest of the text, not just the part that fits, so
        // elidedText adds its ellipsis only when something is left over. With kMaxLines at 2 this
        // happens once lines holds one entry.
        if (lines.size() == kMaxLines - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

} // namespace

ExampleRow::ExampleRow(const WidgetExample &example, QWidget *parent)
    : QWidget(parent), m_example(example), m_tracker(new PressTracker(this)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_tracker->setEnabled(true);
    setAccessibleName(example.title);
    setAccessibleDescription(example.description);
    connect(m_tracker, &PressTracker::clicked, this, [this] { emit clicked(&m_example); });
}

void ExampleRow::setSelected(bool selected) {
    m_selected = selected;
    update();
}

// Both side paddings, the chevron and the gap before it come off the row's width. The floor of 40
// keeps the wrapping width positive in a very narrow row.
int ExampleRow::textWidth(int width) const { return qMax(40, width - 2 * kPadH - kChevron - spacing); }

int ExampleRow::heightForWidth(int width) const {
    const int lines = int(wrapped(m_example.description, descriptionFont(), textWidth(width)).size());
    // The 2 is the gap between title and description; paintEvent starts its first description line
    // at the same offset.
    return 2 * kPadV + QFontMetrics(titleFont()).height() + 2 + lines * QFontMetrics(descriptionFont()).height();
}

QSize ExampleRow::sizeHint() const { return {260, heightForWidth(260)}; }

void ExampleRow::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Selection comes first, so a selected row keeps its tint while it is pressed.
    if (m_selected)
        p.fillRect(rect(), KitPaint::withOpacity(c.primary, 0.1));
    else if (m_tracker->isPressed())
        p.fillRect(rect(), KitPaint::withOpacity(c.onBackground, 0.05));
    const int w = textWidth(width());
    const QFontMetrics titleMetrics(titleFont());
    p.setFont(titleFont());
    p.setPen(c.onBackground);
    p.drawText(QRect(kPadH, kPadV, w, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_example.title, Qt::ElideRight, w));
    p.setFont(descriptionFont());
    p.setPen(c.mutedText);
    const int lineHeight = QFontMetrics(descriptionFont()).height();
    int y = kPadV + titleMetrics.height() + 2;
    for (const QString &line : wrapped(m_example.description, descriptionFont(), w)) {
        p.drawText(QRect(kPadH, y, w, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    Icons::paint(p, QRectF(width() - kPadH - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron),
                 QStringLiteral("chevron_right"), c.mutedText);
    if (hasFocus()) KitPaint::focusRing(p, QRectF(rect()), cornerRadius);
}
