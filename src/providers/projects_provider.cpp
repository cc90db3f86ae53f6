/*
 * Keeps an observable list of projects in step with the "projects" box. Data flows from the box
 * through build() into publish(), which swaps in a fresh immutable list and emits stateChanged().
 * The write operations await the box first and then publish a list derived from currentList(),
 * which in turn waits while m_building is set.
 */
#include "providers/projects_provider.h"

#include "base/errors.h"
#include "store/box.h"
#include "store/record_store.h"
#include "base/next_signal.h"

#include <QPointer>
#include <algorithm>

namespace {
const QString kProjectsBox = QStringLiteral("projects");
}

QCoro::Task<std::shared_ptr<Box>> projectBoxProvider(RecordStore &store) {
    co_return co_await store.openBox<Project>(kProjectsBox);
}

QCoro::Task<ProjectPtr> projectProvider(RecordStore &store, std::int64_t key) {
    const std::shared_ptr<Box> box = co_await projectBoxProvider(store);
    // The range is checked before the cast because narrowing would wrap: 4294967296 would become 0
    // and look up key 0. The largest key that passes is 4294967295.
    if (key < 0 || key > 0xFFFFFFFFLL) co_return ProjectPtr();
    co_return box->getAs<Project>(StoreKey(static_cast<std::uint32_t>(key)));
}

// A QCoro task starts eagerly and runs on after its handle is dropped. Nobody awaits this one, so
// build() records a loading failure in m_error instead of throwing it.
Projects::Projects(RecordStore &store, QObject *parent) : QObject(parent), m_store(store) { build(); }

QCoro::Task<void> Projects::build() {
    m_building = true;
    if (m_status != Status::Loading) {
        m_status = Status::Loading;
        emit stateChanged();
    }
    // Taken before the first suspension, since the object can be deleted while the coroutine
    // waits; no member may be touched afterwards until this has been tested.
    const QPointer<Projects> alive(this);
    std::vector<ProjectPtr> projects;
    std::exception_ptr failure;
    try {
        const std::shared_ptr<Box> box = co_await projectBoxProvider(m_store);
        projects = box->valuesAs<Project>();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive) co_return; // the catalogue went while the box was opening
    m_building = false;
    if (failure) {
        // m_list stays as it is, so readers keep the previous list beside the error.
        m_error = failure;
        m_status = Status::Error;
        emit stateChanged();
        co_return;
    }
    publish(std::move(projects));
}

// The flag is tested again after each signal, because build() also emits stateChanged() on
// entering Loading, while m_building is still set.
QCoro::Task<std::vector<ProjectPtr>> Projects::currentList() {
    while (m_building) co_await nextSignal(this, &Projects::stateChanged);
    // A list wins over an error: after a failed rebuild the last published one is returned.
    if (m_list) co_return std::vector<ProjectPtr>(*m_list); // a copy: see base/coroutines.md
    if (m_status == Status::Error) std::rethrow_exception(m_error);
    co_return std::vector<ProjectPtr>{};
}

void Projects::publish(std::vector<ProjectPtr> projects) {
    m_list = std::make_shared<const std::vector<ProjectPtr>>(std::move(projects));
    m_status = Status::Data;
    m_error = nullptr;
    emit stateChanged();
}

std::uint32_t Projects::requireKey(const Project &project) {
    const auto key = project.storeKey();
    if (!key) throw Exception(QStringLiteral("This object is currently not in a box."));
    return *key;
}

QCoro::Task<void> Projects::addProject(ProjectPtr project) {
    const std::shared_ptr<Box> box = co_await projectBoxProvider(m_store);
    co_await box->add(project);
    std::vector<ProjectPtr> projects;
    bool listFailed = false;
    try {
        projects = co_await currentList();
    } catch (...) {
        // Only noted here, because C++ forbids co_await inside a catch block.
        listFailed = true;
    }
    if (listFailed) {
        // The record is stored; a list that failed to load earlier is read
        // again rather than reporting the successful add as a failure.
        co_await build();
        co_return;
    }
    projects.push_back(std::move(project));
    publish(std::move(projects));
}

QCoro::Task<void> Projects::updateProject(ProjectPtr project) {
    const std::uint32_t key = requireKey(*project);
    const std::shared_ptr<Box> box = co_await projectBoxProvider(m_store);
    co_await box->put(StoreKey(key), project);
    publish(co_await currentList());
}

QCoro::Task<void> Projects::deleteProject(ProjectPtr project) {
    const std::uint32_t key = requireKey(*project);
    const std::shared_ptr<Box> box = co_await projectBoxProvider(m_store);
    co_await box->remove(StoreKey(key));
    std::vector<ProjectPtr> projects = co_await currentList();
    // Matches by pointer, so the caller must pass the same object that the list holds.
    projects.erase(std::remove(projects.begin(), projects.end(), project), projects.end());
    publish(std::move(projects));
}
