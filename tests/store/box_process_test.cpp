/*
 * Checks what a box promises across processes: its lock keeps a second process out, a failed disk
 * write is undone in memory, and a write reported as done survives SIGKILL. The child reports
 * through lines on its standard output, which the parent waits for or reads once the child has
 * ended. Both work on the same folder, so the parent closes its box before a child needs it, and
 * its own opening can succeed only after the child is gone.
 */
#include "store/box.h"
#include "store_test_support.h"

#include "base/errors.h"
#include "support/await.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>

// Tests that need a second process. The child is this test binary again,
// running StoreChild.Run with the mode and folder in its environment.

namespace {

const char *kModeVariable = "PENDREL_STORE_CHILD_MODE";
const char *kDirVariable = "PENDREL_STORE_CHILD_DIR";

// Standard output is a pipe here and so fully buffered; without the flush the parent would wait
// for a line still held in the child, and SIGKILL would lose it.
void say(const QString &line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

std::unique_ptr<QProcess> startChild(const QString &mode, const QString &dir) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kModeVariable, mode);
    env.insert(kDirVariable, dir);
    process->setProcessEnvironment(env);
    process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StoreChild.Run"});
    process->waitForStarted();
    return process;
}

// Reads the child's output until a line equal to marker appears.
bool waitForLine(QProcess &process, const QByteArray &marker, QByteArray &seen) {
    // The marker must be a whole line, first in the output or after a newline, since gtest prints
    // lines of its own before it. The bytes read stay in seen, so a caller can go on with what
    // came after the marker.
    while (!seen.contains("\n" + marker + "\n") && !seen.startsWith(marker + "\n")) {
        if (!process.waitForReadyRead(10000)) return false;
        seen += process.readAllStandardOutput();
    }
    return true;
}

// Length and letter follow from i, so the parent can work out the text a child wrote. For i = 3,
// 23757 % 20000 gives 3757, hence 4757 times 'd'; lengths run from 1000 to 20999.
QString padding(int i) { return QString(1000 + (i * 7919) % 20000, QChar(u'a' + i % 26)); }

std::shared_ptr<Project> numbered(int i) {
    auto p = makeProject(QString::number(i));
    p->prodIcon = padding(i);
    return p;
}

void holdLock(RecordStore &store) {
    await(store.openBox<Project>(QStringLiteral("projects")));
    say("ready");
    while (std::getchar() != EOF) {
    }
}

void writeUntilKilled(RecordStore &store) {
    auto box = await(store.openBox<Project>(QStringLiteral("projects")));
    say("ready");
    // Goes on after the keys of earlier rounds, so that name, padding and key stay equal to i; the
    // parent looks records up by that number.
    for (int i = box->highestIntKey() + 1;; ++i) {
        await(box->add(numbered(i)));
        say(QStringLiteral("done %1").arg(i));
    }
}

void failUnderFileSizeLimit(RecordStore &store) {
    auto box = await(store.openBox<Project>(QStringLiteral("projects")));
    const auto original = box->getAs<Project>(0u);
    ASSERT_TRUE(original);
    // Going over RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; ignored, the
    // write fails with an error the box can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(box->fileSize() + 400), rlim_t(box->fileSize() + 400)};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

    std::vector<bool> deletedFlags;
    std::vector<std::shared_ptr<Project>> eventValues;
    QObject::connect(box.get(), &Box::changed, [&](const BoxEvent &e) {
        deletedFlags.push_back(e.deleted);
        eventValues.push_back(e.value.record<Project>());
    });
    auto big = numbered(1);
    big->devIcon = QString(100000, u'x');
    // The put changes the index and sends its event before the write fails, so the rollback has to
    // restore the same object, not an equal copy, and its binding to the box.
    EXPECT_THROW(await(box->put(0u, big)), Exception);
    EXPECT_EQ(box->getAs<Project>(0u), original);
    EXPECT_TRUE(original->isInBox());
    EXPECT_FALSE(big->isInBox());
    // One event for the change, one for its rollback.
    ASSERT_EQ(eventValues.size(), 2u);
    EXPECT_EQ(eventValues[0], big);
    EXPECT_EQ(eventValues[1], original);

    // A failed add gives its key back to nothing: the box reads as before.
    EXPECT_THROW(await(box->add(big)), Exception);
    EXPECT_EQ(box->length(), 1);
    // A small write still fits and lands after the good frames.
    await(box->put(StoreKey(9u), makeProject("small")));
    say("finished");
}

} // namespace

TEST(StoreChild, Run) {
    const QString mode = qEnvironmentVariable(kModeVariable);
    if (mode.isEmpty()) GTEST_SKIP() << "runs only as the child of another store test";
    auto store = StoreFixture::makeStore(qEnvironmentVariable(kDirVariable));
    if (mode == u"hold-lock") holdLock(*store);
    if (mode == u"writer") writeUntilKilled(*store);
    if (mode == u"fsize") failUnderFileSizeLimit(*store);
}

namespace {

TEST(BoxProcess, SecondProcessCannotOpenALockedBox) {
    StoreFixture f;
    auto child = startChild("hold-lock", f.dir.path());
    QByteArray seen;
    ASSERT_TRUE(waitForLine(*child, "ready", seen));
    // What the owner may be in the middle of writing stays untouched.
    const QString compaction = f.dir.path() + "/projects.pdrlc";
    QFile owners(compaction);
    ASSERT_TRUE(owners.open(QIODevice::WriteOnly));
    owners.write("frames being compacted");
    owners.close();
    // Opening with the box file present deletes a leftover compaction file, so its survival shows
    // that the lock is tested before that cleanup.
    EXPECT_THROW(await(f.store->openBox<Project>(QStringLiteral("projects"))), Exception);
    EXPECT_FALSE(f.store->isBoxOpen(QStringLiteral("projects")));
    EXPECT_TRUE(QFile::exists(compaction));
    QFile::remove(compaction);
    child->closeWriteChannel();
    ASSERT_TRUE(child->waitForFinished(10000));
    EXPECT_EQ(await(f.store->openBox<Project>(QStringLiteral("projects")))->length(), 0);
}

TEST(BoxProcess, FailedDiskWriteIsRolledBackInMemory) {
    StoreFixture f;
    auto box = await(f.store->openBox<Project>(QStringLiteral("projects")));
    await(box->add(makeProject("original")));
    await(box->close());
    auto child = startChild("fsize", f.dir.path());
    ASSERT_TRUE(child->waitForFinished(30000));
    const QByteArray output = child->readAllStandardOutput();
    // A child that skipped its test also exits with 0, so the finished line is needed to show that
    // the mode ran to its end.
    EXPECT_EQ(child->exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("finished\n"));

    testing::internal::CaptureStdout();
    box = await(f.store->openBox<Project>(QStringLiteral("projects")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // no damaged tail left behind
    ASSERT_EQ(box->length(), 2);
    EXPECT_EQ(box->getAs<Project>(0u)->name, "original");
    EXPECT_EQ(box->getAs<Project>(9u)->name, "small");
}

TEST(BoxProcess, WritesReportedCompleteSurviveSigkill) {
    StoreFixture f;
    std::set<int> reported;
    // A new seed each run covers more kill points over time; a failure
    // names it, and PENDREL_TEST_SEED replays it.
    const quint32 seed = qEnvironmentVariableIsSet("PENDREL_TEST_SEED")
                             ? qEnvironmentVariable("PENDREL_TEST_SEED").toUInt()
                             : QRandomGenerator::system()->generate();
    SCOPED_TRACE("PENDREL_TEST_SEED=" + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int round = 0; round < 50; ++round) {
        auto child = startChild("writer", f.dir.path());
        QByteArray seen;
        ASSERT_TRUE(waitForLine(*child, "ready", seen)) << "round " << round;
        // Let it write for a random while, then kill it mid-flight.
        QThread::usleep(random.bounded(2000, 40000));
        ::kill(pid_t(child->processId()), SIGKILL);
        child->waitForFinished(10000);
        seen += child->readAllStandardOutput();
        for (const QByteArray &line : seen.split('\n'))
            if (line.startsWith("done ")) reported.insert(line.mid(5).toInt());

        auto store = StoreFixture::makeStore(f.dir.path());
        // A kill in mid-write can leave a torn last frame, so a recovery message is no failure
        // here and is thrown away.
        testing::internal::CaptureStdout();
        auto box = await(store->openBox<Project>(QStringLiteral("projects")));
        testing::internal::GetCapturedStdout();
        // The set grows over the rounds, so a record written in round 0 is looked up again after
        // each later kill and reopening.
        for (const int i : reported) {
            const auto p = box->getAs<Project>(StoreKey(std::uint32_t(i)));
            ASSERT_TRUE(p) << "round " << round << ": lost write " << i;
            EXPECT_EQ(p->name, QString::number(i));
            EXPECT_EQ(p->prodIcon, padding(i));
        }
        await(box->close());
    }
    // Needs more than one reported write per round on average, so the loop above cannot pass by
    // having nothing to check.
    EXPECT_GT(reported.size(), 50u);
}

} // namespace
