/*
 * Coroutine operations over a plain map that check the failure flags first, so a failing call
 * throws through its task when awaited and leaves `entries` unchanged.
 */
#include "support/memory_credential_store.h"

#include "base/errors.h"

namespace {
void failIf(bool failing) {
    if (failing) throw Exception(QStringLiteral("keychain unavailable"));
}
} // namespace

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key) {
    failIf(failing);
    // Tells a missing key from one stored with an empty value.
    if (!entries.contains(key)) co_return std::nullopt;
    co_return entries.value(key);
}

QCoro::Task<void> MemoryCredentialStore::write(QString key, QString value) {
    failIf(failing || failingWrites);
    entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::remove(QString key) {
    failIf(failing);
    entries.remove(key);
    co_return;
}
