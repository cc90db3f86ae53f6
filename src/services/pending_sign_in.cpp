/*
 * Keeps issued states with their deadlines and judges incoming states against them. begin and
 * accept first move outdated entries to a short list of expired states, so a verdict depends on
 * the clock at the time of the call. An accepted answer empties both lists.
 */
#include "services/pending_sign_in.h"

#include "services/random_text.h"

#include <algorithm>

namespace {
constexpr QStringView stateAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int stateLength = 32;
} // namespace

PendingSignIn::PendingSignIn(std::chrono::milliseconds lifetime, Clock clock)
    : m_lifetime(lifetime), m_clock(std::move(clock)) {}

QString PendingSignIn::begin() {
    dropExpired();
    QString state = randomText(*QRandomGenerator::system(), stateAlphabet, stateLength);
    m_entries.push_back({state, m_clock() + m_lifetime});
    return state;
}

void PendingSignIn::cancel(const QString &state) {
    std::erase_if(m_entries, [&](const Entry &e) { return e.state == state; });
}

PendingSignIn::Verdict PendingSignIn::accept(const std::optional<QString> &state, bool allowMissingState) {
    dropExpired();
    const bool pending =
        state && std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.state == *state; });
    // The expired list is consulted before the check for an empty m_entries, so a late answer
    // yields Expired even when nothing is pending. A missing state passes only if something is
    // pending and allowMissingState is set.
    if (!pending) {
        if (state && std::find(m_expired.begin(), m_expired.end(), *state) != m_expired.end()) return Verdict::Expired;
        if (m_entries.empty()) return Verdict::NotPending;
        if (!state) {
            if (!allowMissingState) return Verdict::MissingState;
        } else {
            return Verdict::StateMismatch;
        }
    }
    m_entries.clear();
    m_expired.clear();
    return Verdict::Accepted;
}

void PendingSignIn::dropExpired() {
    constexpr std::size_t keptExpired = 8;
    const TimePoint now = m_clock();
    const auto expired = [now](const Entry &e) { return e.deadline <= now; };
    for (const Entry &e : m_entries)
        if (expired(e)) m_expired.push_back(e.state);
    // New states are appended, so the oldest go first: with 10 stored, the first 2 are erased and
    // 8 stay.
    if (m_expired.size() > keptExpired) m_expired.erase(m_expired.begin(), m_expired.end() - keptExpired);
    std::erase_if(m_entries, expired);
}
