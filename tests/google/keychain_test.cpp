#include "support/temp_dir.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#ifndef KEYCHAIN_PROBE
#error "KEYCHAIN_PROBE must name the probe executable"
#endif

namespace {

// The real Secret Service: a private D-Bus session with its own gnome-keyring,
// unlocked with a throw-away password, in a temporary home. Nothing of the
// user's own keyring is touched. Skipped where the machine cannot start it.
TEST(KeychainTest, CredentialStoreWorksAgainstARealSecretService) {
    const QString dbusRun = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusRun.isEmpty() || keyring.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";

    TempDir home;
    QDir().mkpath(home.file(QStringLiteral("run")));
    QFile::setPermissions(home.file(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.file(QStringLiteral("run")));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    // Inside the session: start the keyring (exit 77 when it cannot), then the probe.
    const QString script =
        QStringLiteral("echo bus-started\n"
                       "printf throwaway | timeout 10 \"$1\" --unlock --components=secrets >/dev/null 2>&1 || exit 77\n"
                       "exec timeout -k 2 20 \"$2\"\n");
    QProcess session;
    session.setProcessEnvironment(env);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(dbusRun, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                            QStringLiteral("sh"), keyring, QStringLiteral(KEYCHAIN_PROBE)});
    if (!session.waitForFinished(40000)) {
        session.kill();
        session.waitForFinished(5000);
        FAIL() << "the private keyring session did not end in time";
    }
    const QByteArray output = session.readAll();
    if (!output.contains("bus-started"))
        GTEST_SKIP() << "a private D-Bus session could not start: " << output.toStdString();
    if (session.exitCode() == 77) GTEST_SKIP() << "gnome-keyring could not start in a private D-Bus session";
    EXPECT_EQ(session.exitCode(), 0) << output.toStdString();
}

// Without a Secret Service to reach, the failure says so in words: a bus
// address that leads nowhere, no session bus and no display, and no session
// bus on a display where D-Bus would be started on demand (dbus-launch, which
// may not be installed).
TEST(KeychainTest, AMissingSecretServiceIsNamedInWords) {
    TempDir home;
    const struct {
        const char *name;
        QString bus; // empty: no session bus address at all
        QString display;
    } cases[] = {
        {"bus address to nowhere", QStringLiteral("unix:path=") + home.file(QStringLiteral("no-bus")), QString()},
        {"no bus, no display", QString(), QString()},
        {"no bus, a display", QString(), QStringLiteral(":9999")},
    };
    for (const auto &c : cases) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DISPLAY"));
        if (!c.bus.isEmpty()) env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), c.bus);
        if (!c.display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), c.display);
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QStringLiteral(KEYCHAIN_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(30000)) << c.name;
        const QByteArray output = probe.readAll();
        EXPECT_EQ(probe.exitCode(), 1) << c.name << ": " << output.toStdString();
        EXPECT_TRUE(output.contains("This desktop has no credential store (Secret Service)"))
            << c.name << ": " << output.toStdString();
    }
}

} // namespace
