#include "base/block_on.h"
#include "base/next_signal.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Emitter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void poked(int value);
};

QCoro::Task<int> waitOnce(Emitter *emitter, int &resumed) {
    co_await nextSignal(emitter, &Emitter::poked);
    ++resumed;
    co_return resumed;
}

} // namespace

// Two emissions before the event loop runs: the waiter goes on once, after the
// emitter's call has returned, and the second emission finds nobody waiting.
TEST(NextSignal, TakesTheFirstOfSeveralEmissionsAndResumesFromTheEventLoop) {
    Emitter emitter;
    int resumed = 0;
    QCoro::Task<int> waiting = waitOnce(&emitter, resumed);
    emit emitter.poked(1);
    emit emitter.poked(2);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(blockOn(std::move(waiting)), 1);
    QCoreApplication::processEvents();
    emit emitter.poked(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(resumed, 1);
}

TEST(NextSignal, ObjectDestroyedFirstFailsTheWait) {
    auto *emitter = new Emitter;
    int resumed = 0;
    QCoro::Task<int> waiting = waitOnce(emitter, resumed);
    QTimer::singleShot(0, [emitter] { delete emitter; });
    EXPECT_THROW(blockOn(std::move(waiting)), StateError);
    EXPECT_EQ(resumed, 0);
}

#include "next_signal_test.moc"
