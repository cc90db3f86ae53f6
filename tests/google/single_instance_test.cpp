/*
 * Runs the helper program as real processes to check when a link is handed to a running instance
 * over a socket, and when it must be held back. Helper starts a process, gathers its standard
 * output and ends it. Tests wait for primary before they go on, because the helper prints that
 * once it is listening. Most of the refusal cases then turn on the mode or owner of the socket's
 * folder. Cases that need a second user are left out unless the test runs as root.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef SINGLE_INSTANCE_HELPER
#error "SINGLE_INSTANCE_HELPER must name the helper executable"
#endif

namespace {

// Another user's id, for the cases only root can set up.
constexpr uid_t kOtherUser = 65534;

// One helper process; killed at the end of the test whatever happens. With
// `asUser`, it runs under that user's id (the test must run as root).
class Helper {
public:
    explicit Helper(const QStringList &args, std::optional<uid_t> asUser = std::nullopt) {
        if (!asUser) {
            m_process.start(QStringLiteral(SINGLE_INSTANCE_HELPER), args);
            return;
        }
        const QString id = QString::number(*asUser);
        // For user 65534 the command is setpriv --reuid=65534 --regid=65534 --clear-groups,
        // followed by the helper and its arguments. The last option drops root's supplementary
        // groups, which changing the two ids would leave in place.
        m_process.start(QStringLiteral("setpriv"),
                        QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                    QStringLiteral("--clear-groups"), QStringLiteral(SINGLE_INSTANCE_HELPER)} +
                            args);
    }
    ~Helper() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits (at most 10 s unless told) until the output holds `text`.
    bool waitFor(const QByteArray &text, int timeoutMs = 10000) {
        // A round waits at most 100 ms, so the default gives 100 rounds and a timeout of 1000
        // gives 10; new output ends a round early. The output is added up in m_output, so text
        // split over two reads is still found.
        for (int i = 0; i < timeoutMs / 100 && !m_output.contains(text); ++i) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        return m_output.contains(text);
    }
    // False after 10 s without an exit, but also when the process is already known to have ended,
    // so a test should ask once.
    bool finish() { return m_process.waitForFinished(10000); }
    QProcess &process() { return m_process; }
    QByteArray output() {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

TEST(SingleInstanceTest, SecondProcessHandsItsLinkToTheFirstAndExits) {
    TempDir dir;
    const QString name = dir.file(QStringLiteral("links.socket"));
    Helper first({name});
    ASSERT_TRUE(first.waitFor("primary\n")) << first.output().toStdString();
    // Only the user may reach the socket.
    EXPECT_EQ(QFileInfo(name).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());

    const QString link = QStringLiteral("sample://auth?access_token=t-1&state=s");
    Helper second({name, link});
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_EQ(second.output(), "forwarded\n");
    EXPECT_TRUE(first.waitFor("received " + link.toUtf8() + "\n")) << first.output().toStdString();
}

TEST(SingleInstanceTest, LinkStartsANewInstanceWhenNoneRunsEvenAfterACrash) {
    TempDir dir;
    const QString name = dir.file(QStringLiteral("links.socket"));
    {
        Helper crashed({name});
        ASSERT_TRUE(crashed.waitFor("primary\n"));
        crashed.process().kill(); // leaves its socket file behind
        crashed.finish();
    }
    // Without the leftover socket file, the next start would be an ordinary first start and show
    // nothing about a crash.
    ASSERT_TRUE(QFileInfo::exists(name));
    Helper next({name, QStringLiteral("sample://x?access_token=t-2")});
    EXPECT_TRUE(next.waitFor("primary\nown sample://x?access_token=t-2\n")) << next.output().toStdString();
}

// A new folder in `dir`, with the given mode.
QString folderWithMode(const TempDir &dir, const QString &name, mode_t mode) {
    const QString folder = dir.file(name);
    // The mode mkpath gives is cut down by the umask, so the chmod that follows is what makes a
    // mode such as 0777 exact.
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), mode);
    return folder;
}

TEST(SingleInstanceTest, AMissingSocketFolderIsCreatedPrivate) {
    TempDir dir;
    const QString name = dir.file(QStringLiteral("pendrel-1000/links.socket"));
    Helper first({name});
    ASSERT_TRUE(first.waitFor("primary\n")) << first.output().toStdString();
    struct stat info = {};
    // lstat does not follow a link, so the mode checked below belongs to the entry itself.
    ASSERT_EQ(::lstat(QFile::encodeName(dir.file(QStringLiteral("pendrel-1000"))).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// Nobody listens in a folder that someone else could enter or put a socket in.
TEST(SingleInstanceTest, ASocketFolderOthersCouldReachIsRefused) {
    const struct {
        const char *name;
        bool rootOnly;
        std::function<QString(const TempDir &)> folder;
    } cases[] = {
        {"open to all", false, [](const TempDir &dir) { return folderWithMode(dir, QStringLiteral("f"), 0777); }},
        {"open to the group", false, [](const TempDir &dir) { return folderWithMode(dir, QStringLiteral("f"), 0750); }},
        {"a link to a private folder", false,
         [](const TempDir &dir) {
             // The target has mode 0700 and would pass by itself, so a refusal can only come from
             // the link in the path.
             const QString target = folderWithMode(dir, QStringLiteral("private"), 0700);
             QFile::link(target, dir.file(QStringLiteral("link")));
             return dir.file(QStringLiteral("link"));
         }},
        {"another user's", true,
         [](const TempDir &dir) {
             // Mode 0700 is the accepted one, so the owner is what must cause the refusal. Root
             // could enter the folder all the same, so the file system alone would not stop the
             // helper.
             const QString folder = folderWithMode(dir, QStringLiteral("f"), 0700);
             [[maybe_unused]] const int changed =
                 ::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser);
             return folder;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0) continue;
        // A fresh folder for each case, because several of them create a subfolder with the same
        // name, f.
        TempDir dir;
        const QString name = c.folder(dir) + QStringLiteral("/links.socket");
        Helper refused({name, QStringLiteral("sample://x?access_token=t-3")});
        ASSERT_TRUE(refused.finish());
        // Given a link, the helper first tries to forward it and then to listen; 3 is its exit
        // code when listen() fails.
        EXPECT_EQ(refused.process().exitCode(), 3);
        EXPECT_EQ(refused.output(), "cannot listen\n");
        EXPECT_FALSE(QFileInfo::exists(name));
    }
}

TEST(SingleInstanceTest, NoLinkIsSentOnceTheFolderIsNoLongerPrivate) {
    TempDir dir;
    const QString folder = folderWithMode(dir, QStringLiteral("f"), 0700);
    const QString name = folder + QStringLiteral("/links.socket");
    Helper first({name});
    ASSERT_TRUE(first.waitFor("primary\n"));
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    Helper second({name, QStringLiteral("sample://x?access_token=t-4")});
    ASSERT_TRUE(second.finish());
    // With the folder open, the second process neither forwards its link nor becomes an instance
    // itself.
    EXPECT_EQ(second.output(), "cannot listen\n");
    // The first process is still running, so this waits out about a second to give a wrongly sent
    // link time to show.
    EXPECT_FALSE(first.waitFor("received", 1000)) << first.output().toStdString();
}

// The listener's folder looks private to the sender, but another user listens
// there: the sender asks the socket who is at the other end and sends nothing.
TEST(SingleInstanceTest, NoLinkIsSentToAListenerOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a listener as another user";
    TempDir dir;
    // The other user must reach its folder inside ours.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0711);
    const QString folder = folderWithMode(dir, QStringLiteral("f"), 0700);
    const QByteArray encoded = QFile::encodeName(folder);
    ASSERT_EQ(::chown(encoded.constData(), kOtherUser, kOtherUser), 0);
    const QString name = folder + QStringLiteral("/links.socket");
    Helper other({name}, kOtherUser);
    // The listener must be up before the folder changes hands below, since it would refuse a
    // folder that belongs to someone else.
    ASSERT_TRUE(other.waitFor("primary\n")) << other.output().toStdString();
    // With the folder owned by the sender again and still 0700, the folder check passes, and the
    // user behind the socket is the one thing left that can stop the link.
    ASSERT_EQ(::chown(encoded.constData(), ::geteuid(), ::getegid()), 0);

    // Not forwarded: the sender keeps its link and takes the socket over.
    Helper sender({name, QStringLiteral("sample://x?access_token=t-5")});
    EXPECT_TRUE(sender.waitFor("primary\nown sample://x?access_token=t-5\n")) << sender.output().toStdString();
    EXPECT_FALSE(other.waitFor("received", 1000)) << other.output().toStdString();
}

} // namespace
