#pragma once

#include "services/pending_sign_in.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class SingleInstance;

// Waits for the answer to one sign-in started from the command line. The
// browser's redirect page opens a sample: link, the system starts
// `pendrel sample:…` for it, and that process hands the link over to the one
// listening on this user's link socket (SingleInstance): here. A link that
// does not answer the pending sign-in (another state, none pending) is
// reported on the console and the wait goes on; the link itself is never
// printed. `links` and `pending` must outlive the wait.
class SignInWait : public QObject {
    Q_OBJECT
public:
    enum class Outcome { SignedIn, Refused, TimedOut };

    SignInWait(SingleInstance &links, PendingSignIn &pending, bool allowMissingState, QObject *parent = nullptr);

    // Ends with the first answer to the pending sign-in, or after `limit`.
    QCoro::Task<Outcome> wait(std::chrono::milliseconds limit);
    // After SignedIn: the access token. After Refused: Google's reason.
    QString token() const { return m_token; }
    QString refusal() const { return m_refusal; }

signals:
    void settled();

private:
    void take(const QString &link);
    void settle(Outcome outcome);

    PendingSignIn &m_pending;
    bool m_allowMissingState;
    QTimer m_deadline;
    Outcome m_outcome = Outcome::TimedOut;
    bool m_settled = false;
    QString m_token;
    QString m_refusal;
};
