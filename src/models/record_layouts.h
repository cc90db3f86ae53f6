#pragma once

class LayoutRegistry;
class RecordStore;

// The type ids of Pendrel's six record types.
namespace record_type_ids {
inline constexpr int kProject = 0;
inline constexpr int kAppleAuthConfig = 1;
inline constexpr int kSHACertificates = 2;
inline constexpr int kAdMobConfig = 3;
inline constexpr int kModelDefinitionHive = 4;
inline constexpr int kDeploymentConfig = 5;
} // namespace record_type_ids

// Registers the six record layouts in start-up order: Project 0,
// ModelDefinitionHive 4, AdMobConfig 3, AppleAuthConfig 1, SHACertificates 2,
// DeploymentConfig 5. Throws when one of the ids is already registered.
void registerRecordLayouts(RecordStore &store);
void registerRecordLayouts(LayoutRegistry &registry);
