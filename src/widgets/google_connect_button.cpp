/*
 * Shows the user's Google sign-in state as one clickable row. Each change signal of the user
 * notifier leads to refresh(), which sets icons, texts and cursor from the notifier's state;
 * paintEvent() reads the same state for the tint. canSignIn() decides both the cursor and whether
 * a mouse release starts signIn(). That coroutine handles only failure itself: the connected look
 * arrives through the notifier.
 */
#include "widgets/google_connect_button.h"

#include "services/app_context.h"
#include "base/console.h"
#include "kit/circular_spinner.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "kit/user_action.h"
#include "platform/credential_store.h"
#include "providers/user_provider.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

GoogleConnectButton::GoogleConnectButton(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_spinner(new CircularSpinner(ThemeMetrics::iconSize)),
      m_leading(new IconLabel(QStringLiteral("account_circle"))), m_title(Kit::label(QString())),
      m_note(Kit::label(QString(), Kit::TextRole::Small)),
      m_check(new IconLabel(QStringLiteral("check_circle"), ThemeMetrics::iconSize, &ThemeColors::primary)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(ThemeMetrics::padding);
    row->addWidget(m_spinner);
    row->addWidget(m_leading);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_note);
    m_note->setWordWrap(true);
    row->addLayout(texts, 1);
    row->addWidget(m_check);
    connect(context.user, &UserNotifier::changed, this, &GoogleConnectButton::refresh);
    // The signal tells of later changes only, so the first state is read here.
    refresh();
}

QString GoogleConnectButton::title() const { return m_title->text(); }

// An error does not block a click unless its cause is the missing credential store, so a failed
// connection can be tried again.
bool GoogleConnectButton::canSignIn() const {
    return m_context.user->status() != UserNotifier::Status::Loading && !m_context.user->isSignedIn() &&
           !noCredentialStore();
}

bool GoogleConnectButton::noCredentialStore() const {
    // Looks for the message anywhere in the error, so text around it does not matter.
    return m_context.user->status() == UserNotifier::Status::Error &&
           m_context.user->error().contains(CredentialStore::unavailableMessage);
}

void GoogleConnectButton::refresh() {
    const UserNotifier &user = *m_context.user;
    const bool loading = user.status() == UserNotifier::Status::Loading;
    const bool failed = user.status() == UserNotifier::Status::Error;
    // Without a credential store no sign-in can be kept: the row says so
    // instead of offering one that would fail.
    const bool noStore = noCredentialStore();
    const bool signedIn = user.isSignedIn();
    m_spinner->setVisible(loading);
    m_leading->setVisible(!loading);
    m_leading->setName(failed ? QStringLiteral("error_outline") : QStringLiteral("account_circle"));
    m_leading->setColorRole(failed ? &ThemeColors::error : signedIn ? &ThemeColors::primary : &ThemeColors::mutedText);
    m_check->setVisible(signedIn);
    // The order matters: a missing store is also a failure, so with both `noStore` and `failed`
    // true the title must come out as unavailable, not as failed.
    m_title->setText(loading    ? QStringLiteral("Connecting...")
                     : noStore  ? QStringLiteral("Google sign-in unavailable")
                     : failed   ? QStringLiteral("Connection Failed")
                     : signedIn ? QStringLiteral("Connected to Google")
                                : QStringLiteral("Connect Google"));
    m_note->setText(QStringLiteral("No credential store (Secret Service) is running on this desktop."));
    m_note->setVisible(noStore);
    setToolTip(noStore ? CredentialStore::unavailableMessage : QString());
    Kit::setTextRole(m_title, signedIn ? Kit::TextRole::Strong : Kit::TextRole::Body);
    Kit::setTextTone(m_title, signedIn ? Kit::TextTone::Secondary : Kit::TextTone::Default);
    setCursor(canSignIn() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The tint is painted by this widget, not by a child, so it needs its own repaint.
    update();
}

void GoogleConnectButton::paintEvent(QPaintEvent *) {
    if (!m_context.user->isSignedIn()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = AppTheme::current().colors.primaryContainer;
    tint.setAlpha(70);
    QPainterPath shape;
    // The tint is inset from the row's edges: a row of 200 by 50 gets a shape of 192 by 46.
    shape.addRoundedRect(QRectF(rect()).adjusted(4, 2, -4, -2), ThemeMetrics::cornerRadius, ThemeMetrics::cornerRadius);
    p.fillPath(shape, tint);
}

// Acting on release, and only inside the row, lets the user cancel a press by dragging away.
void GoogleConnectButton::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && canSignIn()) signIn();
}

QCoro::Task<void> GoogleConnectButton::signIn() {
    // Held in a local so that the service lives in the coroutine's frame until the awaited sign-in
    // ends.
    const GoogleSignInService service = m_context.google().signInService();
    const UserAction::Outcome<UserAction::Done> outcome = co_await UserAction::settle(this, service.signIn());
    // The console line needs nothing from the widget, while the snack bar is found through `this`.
    if (outcome.error) printToConsole(QStringLiteral("Sign-in error: ") + outcome.errorText());
    if (outcome.failed())
        SnackBarHost::of(this)->showMessage(QStringLiteral("Failed to connect to Google"), SnackBarHost::Kind::Error);
}
