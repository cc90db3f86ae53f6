#pragma once

#include <QCoro/QCoroTask>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

namespace detail {

template <typename T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> &result,
                       std::exception_ptr &error, bool &done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            result.emplace(true);
        } else {
            result.emplace(co_await std::move(task));
        }
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    // Wake the waiting loop below, which may be blocked in the event dispatcher.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

} // namespace detail

// Runs a task to its end, processing events meanwhile, and returns its result
// or rethrows its failure. Only for main, the command line and tests: QCoro's
// own waitFor never returns when the task fails, so start-up errors would hang
// the process. Events are processed directly rather than in a nested event
// loop, which an earlier QCoreApplication::exit() would end at once.
template <typename T>
T blockOn(QCoro::Task<T> task) {
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runToEnd(std::move(task), result, error, done);
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}
