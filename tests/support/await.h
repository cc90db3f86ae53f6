#pragma once

#include <QCoro/QCoroTask>
#include <utility>

// Runs a task to completion on a nested event loop. Tests only: application
// code awaits with co_await.
template <typename T>
auto await(QCoro::Task<T> &&task) {
    return QCoro::waitFor(std::move(task));
}
