#pragma once

#include "models/deployment_config.h"
#include "models/project.h"
#include "store/layout_registry.h"
#include "store/store_key.h"
#include "store/store_value.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CommandLine;

// The store in PENDREL_DOCUMENTS_DIR for the commands that only read it:
// each box file is read the way `pendrel store dump` reads it, without the
// lock and without writing, so they work beside a running window (which only
// appends to a box file or renames a new one over it). Records read here are
// bound to no box and must not be saved. The command line must outlive it.
class UnlockedStore {
public:
    explicit UnlockedStore(const CommandLine &line);

    // The live records of `box` in key order; none when the box has no file
    // yet. Damaged records are left out, and standard error says how many and
    // how to repair them. Throws Exception when the documents folder is not a
    // folder, and with StoreNotes::unreadable when the file cannot be read or
    // an intact record in it cannot be decoded.
    std::map<StoreKey, StoreValue> records(const QString &box) const;

    // The records of `box` that are R, in key order.
    template <typename R>
    std::vector<std::shared_ptr<R>> valuesAs(const QString &box) const {
        std::vector<std::shared_ptr<R>> values;
        for (const auto &[key, value] : records(box))
            if (auto record = value.template record<R>()) values.push_back(std::move(record));
        return values;
    }

    // The project under `key`; throws Exception when there is none.
    ProjectPtr project(std::int64_t key) const;
    // The deployment settings stored for the project and environment, or null.
    std::shared_ptr<DeploymentConfig> deploymentConfig(const QString &projectId, Environment environment) const;

private:
    const CommandLine &m_line;
    QString m_root;
    LayoutRegistry m_registry;
};
