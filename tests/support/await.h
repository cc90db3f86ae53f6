#pragma once

#include "base/block_on.h"

// Runs a task to completion, processing events meanwhile; rethrows its failure.
// Tests only: application code awaits with co_await.
template <typename T>
auto await(QCoro::Task<T> &&task) {
    return blockOn(std::move(task));
}
