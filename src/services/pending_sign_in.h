#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// The sign-ins this Pendrel started and has not yet seen answered. Any web
// page can make the browser open a sample: link, so a link carrying a token
// is trusted only as the answer to one of these: it must carry the state of
// a pending one. A link without a state is taken while one is pending only
// when the deployment allows an older redirect page that drops it.
// One instance lives for the whole run; every GoogleSignInService of the run
// records into it and the deep-link handler checks against it.
class PendingSignIn {
public:
    enum class Verdict {
        Accepted,
        NotPending,    // no sign-in was started, or it was answered already
        Expired,       // the answer to a sign-in that is no longer pending came too late
        StateMismatch, // the state is not that of a pending sign-in
        MissingState,  // no state, and links without one are not allowed
    };

    using TimePoint = std::chrono::steady_clock::time_point;
    // The time now; tests pass a clock they move by hand.
    using Clock = std::function<TimePoint()>;

    // A sign-in that is not answered within `lifetime`, as `clock` tells, is
    // no longer pending.
    explicit PendingSignIn(std::chrono::milliseconds lifetime = std::chrono::minutes(15),
                           Clock clock = std::chrono::steady_clock::now);

    // Records a new sign-in and returns the fresh state value to send with it.
    QString begin();
    // Forgets a sign-in whose page never opened.
    void cancel(const QString &state);
    // Judges a link that carries a token. Accepting it ends every pending
    // sign-in, so the same answer cannot be replayed.
    Verdict accept(const std::optional<QString> &state, bool allowMissingState = false);

private:
    void dropExpired();

    struct Entry {
        QString state;
        TimePoint deadline;
    };
    std::chrono::milliseconds m_lifetime;
    Clock m_clock;
    std::vector<Entry> m_entries;
    // States of sign-ins that ran out of time, the latest few, to tell a late
    // answer from a foreign one.
    std::vector<QString> m_expired;
};
