#pragma once

#include "models/project.h"
#include "providers/projects_provider.h"

#include <QCoro/QCoroTask>
#include <concepts>

// Sets one field of the shared record object and rewrites the record through
// the catalogue. When the write fails the store keeps the record as it was;
// the field is put back on the object too (unless something set it again in
// the meantime), so that a later save of the same object does not carry the
// failed change after all. The store's error then reaches the caller.
// `projects` must outlive the task.
template <typename T>
QCoro::Task<void> saveProjectField(Projects &projects, ProjectPtr project, T Project::*field, T value) {
    T previous = (*project).*field;
    (*project).*field = value;
    try {
        co_await projects.updateProject(project);
    } catch (...) {
        bool untouched = true;
        if constexpr (std::equality_comparable<T>) untouched = (*project).*field == value;
        if (untouched) (*project).*field = std::move(previous);
        throw;
    }
}
