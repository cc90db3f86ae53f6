#include "support/temp_dir.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#ifndef SINGLE_INSTANCE_HELPER
#error "SINGLE_INSTANCE_HELPER must name the helper executable"
#endif

namespace {

// One helper process; killed at the end of the test whatever happens.
class Helper {
public:
    explicit Helper(const QStringList &args) { m_process.start(QStringLiteral(SINGLE_INSTANCE_HELPER), args); }
    ~Helper() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Waits (at most 10 s) until the output holds `text`.
    bool waitFor(const QByteArray &text) {
        for (int i = 0; i < 100 && !m_output.contains(text); ++i) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        return m_output.contains(text);
    }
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
    EXPECT_EQ(QFileInfo(name).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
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
    ASSERT_TRUE(QFileInfo::exists(name));
    Helper next({name, QStringLiteral("sample://x?access_token=t-2")});
    EXPECT_TRUE(next.waitFor("primary\nown sample://x?access_token=t-2\n")) << next.output().toStdString();
}

} // namespace
