// `pendrel auth login` as a user runs it: the real binary prints the sign-in
// address and waits; the browser's answer reaches it the way it reaches the
// window, through a second `pendrel sample:…` process.
#include "support/fake_google_server.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

#ifndef PENDREL_BINARY
#error "PENDREL_BINARY must name the pendrel executable"
#endif

namespace {

struct AuthLoginTest : ::testing::Test {
    TempDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    void SetUp() override {
        // A private runtime folder: the link socket lives there.
        const QString run = home.file(QStringLiteral("run"));
        QDir().mkpath(run);
        QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("PENDREL_ACCESS_TOKEN"));
    }

    void start(QProcess &login, const QStringList &args = {QStringLiteral("--timeout"), QStringLiteral("20")}) {
        login.setProcessEnvironment(env);
        login.start(QStringLiteral(PENDREL_BINARY),
                    QStringList{QStringLiteral("auth"), QStringLiteral("login")} + args);
    }
    // The sign-in address, once the command has printed it.
    static QUrl address(QProcess &login) {
        QDeadlineTimer deadline(10000);
        while (!login.canReadLine() && !deadline.hasExpired()) login.waitForReadyRead(100);
        return QUrl(QString::fromUtf8(login.readLine()).trimmed());
    }
    // What the redirect page does: hands a link to `pendrel sample:…`, which
    // passes it on and ends; -1 when it did not end (it opened a window of its
    // own, having had no receipt).
    int answer(const QString &link) {
        QProcess handover;
        handover.setProcessEnvironment(env);
        handover.start(QStringLiteral(PENDREL_BINARY), {link});
        if (!handover.waitForFinished(10000)) return -1;
        return handover.exitCode();
    }
    static int finish(QProcess &login) {
        login.waitForFinished(30000);
        return login.exitCode();
    }
};

TEST_F(AuthLoginTest, NoAnswerInTimeFails) {
    QProcess login;
    start(login, {QStringLiteral("--timeout"), QStringLiteral("1")});
    const QUrl url = address(login);
    EXPECT_EQ(url.path(), "/o/oauth2/v2/auth");
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("state")).size(), 32);
    EXPECT_EQ(finish(login), 1);
    EXPECT_TRUE(login.readAllStandardError().contains("no sign-in link came within 1 s"));
}

// A link that answers another sign-in is ignored (said on standard error);
// Google's refusal of this one ends the command with exit 1.
TEST_F(AuthLoginTest, RefusalEndsWithExitOneAndForeignLinksAreIgnored) {
    QProcess login;
    start(login);
    const QString state = QUrlQuery(address(login)).queryItemValue(QStringLiteral("state"));
    ASSERT_FALSE(state.isEmpty());
    EXPECT_EQ(answer(QStringLiteral("sample:?access_token=forged&state=not-this-one")), 0);
    EXPECT_EQ(answer(QStringLiteral("sample:?error=access_denied&state=") + state), 0);
    EXPECT_EQ(finish(login), 1);
    const QByteArray err = login.readAllStandardError();
    EXPECT_TRUE(err.contains("Ignored a sign-in link: it does not answer this sign-in")) << err.toStdString();
    EXPECT_TRUE(err.contains("Google refused the sign-in: access_denied")) << err.toStdString();
    EXPECT_FALSE(err.contains("forged"));
}

TEST_F(AuthLoginTest, OnlyOneReceiverOfLinksAtATime) {
    QProcess first;
    start(first);
    address(first);
    QProcess second;
    start(second);
    EXPECT_EQ(finish(second), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("cannot receive the sign-in link"));
    first.kill();
    first.waitForFinished(5000);
}

// End to end with a real Secret Service (a private D-Bus session with its own
// gnome-keyring): the token the link brings is kept, and the next command
// sends it to Google. Skipped where the machine cannot start one.
TEST_F(AuthLoginTest, SignedInTokenIsKeptAndUsedByTheNextCommand) {
    const QString dbusRun = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusRun.isEmpty() || keyring.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
    FakeGoogleServer google;
    google.script("GET", "/v1beta1/projects", {200, R"({"results":[{"projectId":"p1","displayName":"P One"}]})"});
    env.insert(QStringLiteral("PENDREL_FIREBASE_MANAGEMENT_URL"), google.url());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    const QString script =
        QStringLiteral("echo bus-started\n"
                       "printf throwaway | timeout 10 \"$1\" --unlock --components=secrets >/dev/null 2>&1 || exit 77\n"
                       "\"$2\" auth login --timeout 20 >\"$HOME/address\" 2>\"$HOME/login.err\" &\n"
                       "login=$!\n"
                       "for i in $(seq 100); do [ -s \"$HOME/address\" ] && break; sleep 0.1; done\n"
                       "state=$(sed -n 's/.*[?&]state=\\([A-Za-z0-9_-]*\\).*/\\1/p' \"$HOME/address\")\n"
                       "\"$2\" \"sample:?access_token=$3&state=$state\" || exit 3\n"
                       "wait $login || { cat \"$HOME/login.err\"; exit 4; }\n"
                       "exec \"$2\" firebase projects\n");
    QProcess session;
    session.setProcessEnvironment(env);
    session.setProcessChannelMode(QProcess::MergedChannels);
    session.start(dbusRun,
                  {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                   keyring, QStringLiteral(PENDREL_BINARY), QString::fromLatin1(FakeGoogleServer::defaultToken)});
    // The fake server answers from this process's event loop.
    QDeadlineTimer deadline(60000);
    while (session.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(session.state(), QProcess::NotRunning) << "the private keyring session did not end in time";
    const QByteArray output = session.readAll();
    if (!output.contains("bus-started"))
        GTEST_SKIP() << "a private D-Bus session could not start: " << output.toStdString();
    if (session.exitCode() == 77) GTEST_SKIP() << "gnome-keyring could not start in a private D-Bus session";
    ASSERT_EQ(session.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("p1")) << output.toStdString();
    ASSERT_FALSE(google.requests().isEmpty());
    EXPECT_EQ(google.requests().last().header("Authorization"), QByteArray("Bearer ") + FakeGoogleServer::defaultToken);
    EXPECT_FALSE(output.contains(FakeGoogleServer::defaultToken)) << "the token is never printed";
}

} // namespace
