/*
 * Turns links handed over by another process into one outcome for a waiting coroutine. take()
 * drops whatever is not an accepted answer and stores the token or the refusal before settle()
 * records the outcome and emits settled(), which wakes wait(). The deadline timer ends in the same
 * settle(), and m_settled lets just the first outcome through.
 */
#include "cli/sign_in_wait.h"

#include "base/console.h"
#include "base/next_signal.h"
#include "platform/single_instance.h"
#include "services/sign_in_answer.h"

#include <QUrl>

SignInWait::SignInWait(SingleInstance &links, PendingSignIn &pending, bool allowMissingState, QObject *parent)
    : QObject(parent), m_pending(pending), m_allowMissingState(allowMissingState) {
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] { settle(Outcome::TimedOut); });
    connect(&links, &SingleInstance::linkReceived, this, &SignInWait::take);
}

QCoro::Task<SignInWait::Outcome> SignInWait::wait(std::chrono::milliseconds limit) {
    m_deadline.start(limit);
    // Links are connected in the constructor, so an answer can arrive before wait() is called. Its
    // signal has then passed, and the deadline would not raise another one because settle()
    // returns early, so awaiting here would never end.
    if (!m_settled) co_await nextSignal(this, &SignInWait::settled);
    const Outcome outcome = m_outcome;
    co_return outcome;
}

void SignInWait::take(const QString &link) {
    if (m_settled) return;
    const std::optional<SignInAnswer> answer = SignInAnswer::of(QUrl(link));
    if (!answer) return;
    switch (m_pending.accept(answer->state, m_allowMissingState)) {
    case PendingSignIn::Verdict::Accepted:
        break;
    case PendingSignIn::Verdict::Expired:
        printToConsole(QStringLiteral("Ignored a sign-in link: it answers an earlier sign-in that has expired"));
        return;
    case PendingSignIn::Verdict::MissingState:
        printToConsole(QStringLiteral("Ignored a sign-in link: it carries no state, so it cannot be told from a "
                                      "forged one"));
        return;
    case PendingSignIn::Verdict::NotPending:
    case PendingSignIn::Verdict::StateMismatch:
        printToConsole(QStringLiteral("Ignored a sign-in link: it does not answer this sign-in"));
        return;
    }
    if (!answer->error.isEmpty()) {
        m_refusal = answer->error;
        return settle(Outcome::Refused);
    }
    m_token = answer->token;
    settle(Outcome::SignedIn);
}

void SignInWait::settle(Outcome outcome) {
    if (m_settled) return;
    m_settled = true;
    m_outcome = outcome;
    m_deadline.stop();
    emit settled();
}
