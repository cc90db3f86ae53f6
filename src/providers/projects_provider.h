#pragma once

#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

class Box;
class RecordStore;

// A published list of projects. Never changed once published: every change
// publishes a new list, whose elements are the very objects the box holds.
using ProjectList = std::shared_ptr<const std::vector<ProjectPtr>>;

// The open box "projects" (opened at start-up; opened here if it is not).
QCoro::Task<std::shared_ptr<Box>> projectBoxProvider(RecordStore &store);

// The project stored under an integer store key, or null. Not refreshed by the
// catalogue's operations: the holder sees changes because it holds the same object.
QCoro::Task<ProjectPtr> projectProvider(RecordStore &store, std::int64_t key);

// The observable catalogue of all projects, in store-key order, and the one
// way screens add, update and delete them. State: loading, data (the list) or
// error; stateChanged() fires on every change of state and every new list.
// The store must outlive it.
class Projects : public QObject {
    Q_OBJECT
public:
    enum class Status { Loading, Data, Error };

    // Starts building the list from the box at once.
    explicit Projects(RecordStore &store, QObject *parent = nullptr);

    Status status() const { return m_status; }
    // The data of the current state, or the previous data while loading or
    // after an error; null when there is none.
    ProjectList list() const { return m_list; }
    // The failure of the last build (status Error), else null.
    std::exception_ptr error() const { return m_error; }

    // Reads the box again and publishes its values (the state holder's build).
    QCoro::Task<void> build();
    // The current list, once a pending build has ended; throws the build's
    // error when there is no list.
    QCoro::Task<std::vector<ProjectPtr>> currentList();
    // Adds the project under the next store key (the project is bound to it),
    // then publishes the current list with the project appended.
    QCoro::Task<void> addProject(ProjectPtr project);
    // Rewrites a stored project (changed in place) under its own key, then
    // publishes a new list with the same elements.
    QCoro::Task<void> updateProject(ProjectPtr project);
    // Deletes the project's entry (the store unbinds it), then publishes the
    // current list without it.
    QCoro::Task<void> deleteProject(ProjectPtr project);
    // Store errors of the three operations reach the caller unchanged and
    // leave the published list as it was.

signals:
    void stateChanged();

private:
    void publish(std::vector<ProjectPtr> projects);
    static std::uint32_t requireKey(const Project &project);

    RecordStore &m_store;
    Status m_status = Status::Loading;
    ProjectList m_list;
    std::exception_ptr m_error;
    bool m_building = false;
};
