/*
 * Builds a card from a close button, a tinted icon, a title, a message and an optional footer,
 * then paints what lies behind those children in one paintEvent. The card and the footer are plain
 * widgets whose geometry tells the dialog where to draw the blurred background, the footer strip
 * and the outline. A click on the close button just emits closeRequested, so hiding or deleting
 * the dialog is up to whoever listens.
 */
#include "screens/widget_preview_screen/components/gallery_styled_dialog.h"

#include "kit/kit_paint.h"
#include "screens/widget_preview_screen/components/backdrop_blur.h"
#include "screens/widget_preview_screen/components/dialog_action.h"
#include "screens/widget_preview_screen/components/gallery_label.h"
#include "screens/widget_preview_screen/components/glyph_button.h"
#include "screens/widget_preview_screen/components/tinted_icon_box.h"
#include "screens/widget_preview_screen/models/gallery_style.h"
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace GalleryStyle;

namespace Gallery {

namespace {
constexpr int kRadius = 24;
constexpr int kPadding = 24;
constexpr int kFooterPadding = 16;
} // namespace

StyledDialog::StyledDialog(const QString &title, const QString &message, const QString &icon, const QColor &iconColor,
                           const QList<DialogAction *> &actions, QWidget *parent)
    : QWidget(parent), m_card(new QWidget(this)), m_close(new GlyphButton(QStringLiteral("close"), 18, 24)) {
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(dialogInset, 0, dialogInset, 0);
    outer->addWidget(m_card);
    // The card fills the width between the insets up to this limit; in a wider dialog it stays in
    // the middle.
    m_card->setMaximumWidth(dialogMaxWidth);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(kPadding, kPadding, kPadding, 16);
    body->setSpacing(0);
    body->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QAbstractButton::clicked, this, &StyledDialog::closeRequested);
    body->addSpacing(8);
    body->addWidget(new TintedIconBox(icon, 28, iconColor, 16, -1), 0, Qt::AlignHCenter);
    body->addSpacing(16);
    auto *titleLabel = new GalleryLabel(title, GalleryTheme::font(titleLarge, QFont::Bold));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    body->addWidget(titleLabel);
    body->addSpacing(8);
    auto *messageLabel = new GalleryLabel(message, GalleryTheme::font(bodyMedium), &GalleryTheme::mutedText);
    messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    messageLabel->setWordWrap(true);
    messageLabel->setLineHeight(1.5);
    body->addWidget(messageLabel);
    // The body layout has no parent widget until this call, which also makes m_card the parent of
    // the widgets already added to it.
    column->addLayout(body);

    if (!actions.isEmpty()) {
        // Without actions m_footer stays null, and paintEvent then leaves out the strip and its
        // line.
        m_footer = new QWidget;
        auto *row = new QHBoxLayout(m_footer);
        row->setContentsMargins(kFooterPadding, kFooterPadding, kFooterPadding, kFooterPadding);
        row->setSpacing(8);
        // Each action takes an equal share, so one action sits centred.
        for (DialogAction *action : actions) row->addWidget(action, 1);
        column->addWidget(m_footer);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRect StyledDialog::cardRect() const { return m_card->geometry(); }

void StyledDialog::paintEvent(QPaintEvent *) {
    const GalleryTheme &theme = GalleryTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect();
    QPainterPath clip;
    clip.addRoundedRect(card, kRadius, kRadius);
    BackdropBlur::paint(p, this, clip, blurSigma, KitPaint::withOpacity(theme.dialogBackground, 0.9));
    // The clip keeps the footer's square lower corners inside the card's rounded ones.
    p.setClipPath(clip);
    if (m_footer) {
        // The footer's geometry is relative to m_card but the painter works in the dialog's
        // coordinates, hence the shift: a footer at (0, 220) in a card at (24, 40) is filled from
        // (24, 260).
        const QRectF footer = QRectF(m_footer->geometry()).translated(card.topLeft());
        p.fillRect(footer, theme.surface);
        p.setPen(QPen(KitPaint::withOpacity(theme.outline, 0.1), 1));
        p.drawLine(QPointF(footer.left(), footer.top() + 0.5), QPointF(footer.right(), footer.top() + 0.5));
    }
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(KitPaint::withOpacity(theme.outline, 0.1), 1));
    // The half-pixel inset puts the centre of the 1 px pen in the middle of the outermost pixels,
    // so the straight edges stay sharp.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace Gallery
