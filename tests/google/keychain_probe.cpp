// Exercises KeychainCredentialStore against whatever Secret Service the
// session bus offers. Run by keychain_test inside a private D-Bus session.
// Exit 0: passed; 1: a check failed (printed); 2: the store did not answer in time.
#include "platform/keychain_credential_store.h"
#include "base/errors.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

namespace {

int failed(const char *what) {
    std::printf("FAILED: %s\n", what);
    return 1;
}

QCoro::Task<int> probe() {
    KeychainCredentialStore store(QStringLiteral("Pendrel probe"));
    try {
        if (co_await store.read(QStringLiteral("auth_token"))) co_return failed("a fresh keyring has the key");
        co_await store.write(QStringLiteral("auth_token"), QStringLiteral("first"));
        co_await store.write(QStringLiteral("auth_token"), QStringLiteral("second é"));
        if (co_await store.read(QStringLiteral("auth_token")) != QStringLiteral("second é"))
            co_return failed("read does not give the last value written");
        if (co_await store.read(QStringLiteral("google_access_token"))) co_return failed("keys are not separate");
        co_await store.remove(QStringLiteral("auth_token"));
        co_await store.remove(QStringLiteral("auth_token")); // removing a missing key is not an error
        if (co_await store.read(QStringLiteral("auth_token"))) co_return failed("removed key is still there");
    } catch (const std::exception &error) {
        std::printf("FAILED: %s\n", qPrintable(errorText(error)));
        co_return 1;
    }
    co_return 0;
}

QCoro::Task<void> runAndQuit() {
    const int code = co_await probe();
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(15000, [] {
        std::puts("TIMEOUT: the credential store did not answer");
        std::fflush(stdout);
        std::_Exit(2);
    });
    QTimer::singleShot(0, [] { runAndQuit(); });
    return app.exec();
}
