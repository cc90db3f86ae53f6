#pragma once

#include "app_runtime.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"
#include "base/block_on.h"

#include <memory>

// A runtime over `documentsDir` with in-memory credentials and preferences,
// not yet initialised. Nothing answers its Cloud Resource Manager address, so
// the screens' connection checks fail at once instead of reaching for the network.
inline std::unique_ptr<AppRuntime> makeTestRuntime(const QString &documentsDir) {
    Settings settings = Settings::fromEnvironment();
    settings.documentsDir = documentsDir;
    settings.cloudResourceManagerUrl = QStringLiteral("http://127.0.0.1:9");
    return std::make_unique<AppRuntime>(settings, AppRuntime::Stores{std::make_unique<MemoryCredentialStore>(),
                                                                     std::make_unique<MemoryPreferencesStore>()});
}

// The same runtime, started. Throws the store's error when the folder cannot be opened.
inline std::unique_ptr<AppRuntime> startTestRuntime(const QString &documentsDir) {
    auto runtime = makeTestRuntime(documentsDir);
    blockOn(runtime->initialize());
    return runtime;
}
