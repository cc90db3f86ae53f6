#include "services/pending_sign_in.h"

#include "services/random_text.h"

#include <algorithm>

namespace {
constexpr QStringView stateAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int stateLength = 32;
} // namespace

PendingSignIn::PendingSignIn(std::chrono::milliseconds lifetime) : m_lifetime(lifetime) {}

QString PendingSignIn::begin() {
    dropExpired();
    QString state = randomText(*QRandomGenerator::system(), stateAlphabet, stateLength);
    m_entries.push_back({state, QDeadlineTimer(m_lifetime)});
    return state;
}

void PendingSignIn::cancel(const QString &state) {
    std::erase_if(m_entries, [&](const Entry &e) { return e.state == state; });
}

PendingSignIn::Verdict PendingSignIn::accept(const std::optional<QString> &state) {
    dropExpired();
    if (m_entries.empty()) return Verdict::NotPending;
    if (state && std::none_of(m_entries.begin(), m_entries.end(),
                              [&](const Entry &e) { return e.state == *state; }))
        return Verdict::StateMismatch;
    m_entries.clear();
    return Verdict::Accepted;
}

void PendingSignIn::dropExpired() {
    std::erase_if(m_entries, [](const Entry &e) { return e.deadline.hasExpired(); });
}
