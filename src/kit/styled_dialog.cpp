/*
 * Builds a modal dialog from fixed slots, top to bottom: icon, title, message, content and a row
 * of buttons. The icon, title and message start hidden and appear when their setter gets a text
 * that is not empty. Buttons close the dialog through done(), while reject() and closeEvent()
 * check m_dismissible, so a dialog that may not be dismissed still ends through its actions. The
 * background and the circle behind the icon are painted here, beneath the child widgets.
 */
#include "kit/styled_dialog.h"

#include "kit/icon_label.h"
#include "kit/kit_paint.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ThemeMetrics;

namespace {
constexpr int kDialogPadding = 24;
// Leaves 12 px around the glyph on each side.
constexpr int kIconCircle = dialogIconSize + 24;
} // namespace

StyledDialog::StyledDialog(QWidget *parent)
    : QDialog(parent), m_icon(new IconLabel(QString(), dialogIconSize)),
      m_title(Kit::label(QString(), Kit::TextRole::Heading)), m_message(new QLabel), m_contentSlot(new QVBoxLayout),
      m_actions(new QHBoxLayout) {
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding - 4);
    // No automatic spacing, because the gaps differ and are added one by one.
    layout->setSpacing(0);

    // The label is as large as the circle, since paintEvent() takes the circle from the label's
    // geometry.
    m_icon->setFixedSize(kIconCircle, kIconCircle);
    m_icon->hide();
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addSpacing(padding);

    m_title->setWordWrap(true);
    m_title->hide();
    layout->addWidget(m_title);
    layout->addSpacing(spacing + 4);

    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();
    layout->addWidget(m_message);

    m_contentSlot->setContentsMargins(0, padding, 0, 0);
    layout->addLayout(m_contentSlot);

    layout->addSpacing(kDialogPadding);
    m_actions->setSpacing(spacing);
    // The stretch comes first and pushes the buttons to the right, in the order they are added.
    m_actions->addStretch(1);
    layout->addLayout(m_actions);

    setMinimumWidth(dialogWidth);
    setMaximumWidth(dialogWidth + 160);
}

void StyledDialog::setTitle(const QString &title) {
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

void StyledDialog::setTitleTone(Kit::TextTone tone) { Kit::setTextTone(m_title, tone); }

void StyledDialog::setMessage(const QString &message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void StyledDialog::setIcon(const QString &name, ThemeColorRole role) {
    // Kept here as well because paintEvent() tints the circle with the same role.
    m_iconRole = role;
    m_icon->setName(name);
    m_icon->setColorRole(role);
    m_icon->setVisible(!name.isEmpty());
    // A dialog with a glyph centres its title, as Material does.
    m_title->setAlignment(name.isEmpty() ? Qt::AlignLeft : Qt::AlignHCenter);
}

// Adds to the slot without replacing anything: a second call puts its widget below the first. The
// dialog becomes the parent of the content.
void StyledDialog::setContent(QWidget *content) { m_contentSlot->addWidget(content); }

QPushButton *StyledDialog::addAction(const QString &label, Kit::ButtonKind kind, std::function<void()> onPressed,
                                     bool closes) {
    QPushButton *button = Kit::button(label, kind, QString(), this);
    m_actions->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, onPressed = std::move(onPressed), closes] {
        // Copy first: closing may delete the dialog (WA_DeleteOnClose) later on.
        const auto callback = onPressed;
        // An action that does not close only runs its callback and leaves the dialog open.
        if (closes) {
            // Lets closeEvent() take the normal path even if the dialog is not dismissible.
            m_closingByAction = true;
            // Every closing button gives Accepted, a cancelling one too, so callers tell the
            // buttons apart by their callbacks. done() is used because reject() refuses when the
            // dialog is not dismissible.
            done(QDialog::Accepted);
        }
        // Runs after the dialog has ended, so a callback can open the next dialog without this one
        // in front.
        if (callback) callback();
    });
    return button;
}

// Call this before showing the dialog: Qt hides a window when its flags change.
void StyledDialog::setDismissible(bool dismissible) {
    m_dismissible = dismissible;
    setWindowFlag(Qt::CustomizeWindowHint, !dismissible);
    setWindowFlag(Qt::WindowCloseButtonHint, dismissible);
}

QString StyledDialog::title() const { return m_title->text(); }

QString StyledDialog::message() const { return m_message->text(); }

StyledDialog *StyledDialog::showError(QWidget *parent, const QString &message, std::function<void()> onOk) {
    auto *dialog = new StyledDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Error"));
    dialog->setTitleTone(Kit::TextTone::Error);
    dialog->setMessage(message);
    dialog->addAction(QStringLiteral("OK"), Kit::ButtonKind::Text, std::move(onOk));
    // open() returns at once instead of waiting for an answer, so what should follow belongs in
    // onOk. The returned pointer is valid only until the dialog closes, as it then deletes itself.
    dialog->open();
    return dialog;
}

// Escape arrives here as well, so this one check also covers the keyboard.
void StyledDialog::reject() {
    if (m_dismissible) QDialog::reject();
}

void StyledDialog::closeEvent(QCloseEvent *event) {
    if (m_dismissible || m_closingByAction) return QDialog::closeEvent(event);
    // The user's close button does nothing; a close asked by the program,
    // above all the application quitting, ends the dialog (QDialog's own
    // handling would go through reject(), which refuses).
    if (event->spontaneous()) return event->ignore();
    // Goes straight to done(), which does not ask m_dismissible.
    done(QDialog::Rejected);
}

void StyledDialog::paintEvent(QPaintEvent *) {
    const ThemeColors &c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c.dialogBackground);
    // A window fills its frame; an embedded dialog (a preview) shows its rounded shape.
    if (isWindow())
        p.drawRect(rect());
    else
        p.drawRoundedRect(QRectF(rect()), dialogRadius, dialogRadius);
    // The circle follows the icon's own shown or hidden state, so a dialog without a glyph has
    // none.
    if (!m_icon->isHidden()) {
        // m_iconRole is a pointer to a member of ThemeColors, so the tint is looked up in the
        // current theme at each paint. At 12 percent opacity it stays a pale backdrop for the
        // glyph, which as a child widget is drawn on top.
        p.setBrush(KitPaint::withOpacity(c.*m_iconRole, 0.12));
        p.drawEllipse(QRectF(m_icon->geometry()));
    }
}
