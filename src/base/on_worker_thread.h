#pragma once

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <optional>
#include <type_traits>

// What a piece of work on a worker thread gave: its value, or what it threw.
template <typename T>
struct WorkerResult {
    std::optional<T> value;
    std::exception_ptr error;

    // The value; rethrows the work's exception on the awaiting thread.
    T take() && {
        if (error) std::rethrow_exception(error);
        return std::move(*value);
    }
};

// Runs `work` on Qt's global thread pool, so file and CPU work never stalls
// the window. A coroutine keeps the future in a variable (a temporary lambda
// inside a co_await expression is destroyed wrongly by GCC 12), awaits it
// (QCoro/QCoroFuture) and calls take() on the result:
//     QFuture<WorkerResult<QString>> reading = onWorkerThread([path] { ... });
//     WorkerResult<QString> done = co_await reading;
//     const QString text = std::move(done).take();
// `work` must own everything it touches (capture by value).
template <typename Work>
QFuture<WorkerResult<std::invoke_result_t<Work>>> onWorkerThread(Work work) {
    using Result = WorkerResult<std::invoke_result_t<Work>>;
    return QtConcurrent::run([work = std::move(work)]() mutable {
        try {
            return Result{work(), nullptr};
        } catch (...) {
            return Result{std::nullopt, std::current_exception()};
        }
    });
}
