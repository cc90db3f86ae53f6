/*
 * Serves records straight from the box files, with a new read for each call and no cache, so two
 * calls can see different states beside a running window. records() does the reading and words the
 * failures, and the other two methods look up one key in its map. A missing project is an
 * exception, missing deployment settings are a null pointer.
 */
#include "cli/unlocked_store.h"

#include "base/errors.h"
#include "base/settings.h"
#include "cli/command_line.h"
#include "cli/store_notes.h"
#include "models/record_layouts.h"
#include "services/deployment_service.h"
#include "store/box_file.h"
#include "store/box_snapshot.h"

#include <QFileInfo>
#include <cstdint>

UnlockedStore::UnlockedStore(const CommandLine &line) : m_line(line), m_root(Settings::fromEnvironment().documentsDir) {
    registerRecordLayouts(m_registry);
}

std::map<StoreKey, StoreValue> UnlockedStore::records(const QString &box) const {
    const QFileInfo root(m_root);
    // A folder that does not exist yet passes and ends as an empty result below, while a plain
    // file in its place would otherwise look like an empty store.
    if (root.exists() && !root.isDir())
        throw Exception(
            QStringLiteral("the documents folder %1 is not a folder (see PENDREL_DOCUMENTS_DIR)").arg(m_root));
    const BoxFile::Paths paths = BoxFile::pathsFor(m_root, box);
    // A box counts as empty only when both files are absent, since the compaction file alone may
    // hold its records.
    if (!QFileInfo::exists(paths.box) && !QFileInfo::exists(paths.compaction)) return {}; // nothing stored yet
    BoxSnapshot snapshot;
    try {
        snapshot = BoxSnapshot::read(m_root, box, m_registry);
    } catch (const std::exception &error) {
        throw Exception(StoreNotes::unreadable(box, errorText(error)));
    }
    if (snapshot.outcome.damaged()) m_line.note(StoreNotes::leftOut(box, snapshot.outcome.lostFrames()));
    // The map is a member of the local snapshot, so without std::move the return would copy it.
    return std::move(snapshot.live);
}

ProjectPtr UnlockedStore::project(std::int64_t key) const {
    const std::map<StoreKey, StoreValue> projects = records(QStringLiteral("projects"));
    // The range is tested before the cast, which would wrap: 4294967296 would become 0 and find
    // the project under key 0.
    const auto found = key < 0 || key > UINT32_MAX ? projects.end() : projects.find(StoreKey(std::uint32_t(key)));
    ProjectPtr project = found == projects.end() ? nullptr : found->second.record<Project>();
    if (!project) throw Exception(QStringLiteral("no project with key %1").arg(key));
    return project;
}

std::shared_ptr<DeploymentConfig> UnlockedStore::deploymentConfig(const QString &projectId,
                                                                  Environment environment) const {
    const std::map<StoreKey, StoreValue> configs = records(DeploymentService::boxName);
    const auto found = configs.find(StoreKey(DeploymentConfig::configKeyFor(projectId, environment)));
    return found == configs.end() ? nullptr : found->second.record<DeploymentConfig>();
}
