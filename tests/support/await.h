#pragma once

#include <QCoro/QCoroTask>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace await_detail {

// QCoro::waitFor never returns when the task throws, so the failure is
// caught here and thrown again by await() once the loop has ended.
template <typename T>
QCoro::Task<std::conditional_t<std::is_void_v<T>, void, std::optional<T>>> capture(QCoro::Task<T> task,
                                                                                  std::exception_ptr *error) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            co_return co_await task;
    } catch (...) {
        *error = std::current_exception();
    }
    if constexpr (!std::is_void_v<T>) co_return std::nullopt;
}

} // namespace await_detail

// Runs a task to completion on a nested event loop and returns its result or
// throws its failure. Tests only: application code awaits with co_await.
template <typename T>
auto await(QCoro::Task<T> &&task) {
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(await_detail::capture(std::move(task), &error));
        if (error) std::rethrow_exception(error);
    } else {
        std::optional<T> result = QCoro::waitFor(await_detail::capture(std::move(task), &error));
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }
}
