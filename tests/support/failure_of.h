#pragma once

#include "base/errors.h"
#include "support/await.h"

#include <QString>

// The text of the failure a task ends with, or "<no failure>".
template <typename T>
QString failureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const std::exception &error) {
        return errorText(error);
    }
    return QStringLiteral("<no failure>");
}
