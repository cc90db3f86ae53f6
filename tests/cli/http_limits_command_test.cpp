// The HTTP limits as a user meets them: the real binary, its settings taken
// from the environment, against a server on 127.0.0.1.
#include "support/raw_http_server.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// What one run leaves behind. elapsedMs also covers a forced kill, so it reaches about 30 s when
// the child hangs.
struct Result {
    int exitCode = -1;
    QString err;
    qint64 elapsedMs = 0;
};

// Runs `pendrel firebase projects` with the extra variables while this
// process's event loop serves the test server.
Result listFirebaseProjects(const QString &serverUrl, const QList<std::pair<QString, QString>> &variables) {
    // Lives until the function returns, so the child has its own documents folder for its whole
    // run.
    TempDir documents;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PENDREL_DOCUMENTS_DIR"), documents.path());
    environment.insert(QStringLiteral("PENDREL_FIREBASE_MANAGEMENT_URL"), serverUrl);
    environment.insert(QStringLiteral("PENDREL_ACCESS_TOKEN"), QStringLiteral("token-for-tests"));
    // Inserted last, so a case can also override one of the three variables set above.
    for (const auto &[name, value] : variables) environment.insert(name, value);
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer elapsed;
    elapsed.start();
    process.start(QStringLiteral(PENDREL_BINARY), {QStringLiteral("firebase"), QStringLiteral("projects")});
    QDeadlineTimer deadline(30000);
    // The server answers from this process's event loop, so one long blocking wait would leave the
    // child without a reply. Each turn serves events for up to 20 ms, then gives the child 10 ms
    // to finish.
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        process.waitForFinished(10);
    }
    // Reached with a live child only after the 30 s deadline. The second wait lets the kill take
    // effect before the output is read and the QProcess is destroyed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError()), elapsed.elapsed()};
}

TEST(HttpLimitsCommandTest, ALimitPendrelCannotUseIsRefusedBeforeAnythingStarts) {
    const struct {
        const char *variable;
        const char *value;
    } cases[] = {{"PENDREL_HTTP_TIMEOUT_MS", "99999999999"}, // past an int: the limit would be off
                 {"PENDREL_HTTP_TIMEOUT_MS", "0"},
                 {"PENDREL_HTTP_DEADLINE_MS", "a minute"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        // Nothing has to listen on this port, because the setting is refused before a request is
        // made. A connection error would show up as a different text below.
        const Result run = listFirebaseProjects(QStringLiteral("http://127.0.0.1:9"),
                                                {{QString::fromLatin1(c.variable), QString::fromLatin1(c.value)}});
        EXPECT_EQ(run.exitCode, 1);
        // Compares the whole of standard error, so a further line would fail the test too. For the
        // second case the text ends in "not '0'".
        EXPECT_EQ(run.err, QStringLiteral("pendrel: %1 must be a whole number of milliseconds from 1 to 3600000, "
                                          "not '%2'\n")
                               .arg(QString::fromLatin1(c.variable), QString::fromLatin1(c.value)));
    }
}

TEST(HttpLimitsCommandTest, AnAnswerThatNeverEndsFailsAtTheDeadline) {
    const auto trickling = RawHttpServer::trickling(50ms);
    const Result run =
        listFirebaseProjects(trickling->url(), {{QStringLiteral("PENDREL_HTTP_DEADLINE_MS"), QStringLiteral("1000")}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No complete answer from 127.0.0.1 within 1 s")))
        << run.err.toStdString();
    // The limit lies well above the 1000 ms deadline, to allow for a slow start, and below the
    // helper's 30000 ms, so a child that had to be killed cannot pass.
    EXPECT_LT(run.elapsedMs, 15000);
}

} // namespace
