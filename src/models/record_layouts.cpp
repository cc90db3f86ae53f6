/*
 * Pairs each record type's layout with its type id in a LayoutRegistry; the RecordStore overload
 * only passes on the store's own registry.
 */
#include "models/record_layouts.h"

#include "models/deployment_config.h"
#include "models/model_definition_hive.h"
#include "models/project.h"
#include "models/supporting_models.h"
#include "store/record_store.h"

void registerRecordLayouts(LayoutRegistry &registry) {
    using namespace record_type_ids;
    // Keep each id beside its own type's layout: the calls do not run in numeric order, so
    // position tells nothing about the id.
    registry.registerLayout(kProject, Project::makeLayout());
    registry.registerLayout(kModelDefinitionHive, ModelDefinitionHive::makeLayout());
    registry.registerLayout(kAdMobConfig, AdMobConfig::makeLayout());
    registry.registerLayout(kAppleAuthConfig, AppleAuthConfig::makeLayout());
    registry.registerLayout(kSHACertificates, SHACertificates::makeLayout());
    registry.registerLayout(kDeploymentConfig, DeploymentConfig::makeLayout());
}

void registerRecordLayouts(RecordStore &store) { registerRecordLayouts(store.registry()); }
