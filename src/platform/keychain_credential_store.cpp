#include "platform/keychain_credential_store.h"

#include "base/errors.h"
#include "base/next_signal.h"

#include <memory>
#include <qt6keychain/keychain.h>

namespace {

// Runs a prepared job to its end; the job is owned by the caller, not
// auto-deleted, so it stays valid while its result is read. The job starts
// from the event loop, after the wait below is connected, because some
// backends report a failure from within start().
QCoro::Task<void> runJob(QKeychain::Job *job) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QMetaObject::invokeMethod(job, &QKeychain::Job::start, Qt::QueuedConnection);
    co_await nextSignal(job, &QKeychain::Job::finished);
}

// The job's failure: a missing Secret Service (no backend, or no session
// bus or service to reach) is told apart from a refusal by a running store.
// Without a session bus address, D-Bus is started on demand by dbus-launch,
// whose absence is reported in the words of the process that failed.
[[noreturn]] void fail(const QKeychain::Job &job) {
    const QString text = job.errorString();
    bool unavailable = job.error() == QKeychain::NoBackendAvailable || job.error() == QKeychain::NotImplemented;
    for (const char *sign : {"D-Bus", "DBus", "dbus-launch", "Could not connect", "org.freedesktop.secrets"})
        unavailable = unavailable || text.contains(QLatin1String(sign));
    if (unavailable) throw Exception(CredentialStore::unavailableMessage + QStringLiteral("\n") + text);
    throw Exception(text);
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : m_service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key) {
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
    if (job->error() != QKeychain::NoError) fail(*job);
    co_return job->textData();
}

QCoro::Task<void> KeychainCredentialStore::write(QString key, QString value) {
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(key);
    job->setTextData(value);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError) fail(*job);
}

QCoro::Task<void> KeychainCredentialStore::remove(QString key) {
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) fail(*job);
}
