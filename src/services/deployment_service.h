#pragma once

#include "models/deployment_config.h"
#include "models/project.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>

class Box;
class RecordStore;

// The deployment settings over the box "deployment_configs", one record per
// project and environment under DeploymentConfig::configKey(). The box is
// opened on first use and stays open with the store. Holds no state of its
// own; the store must outlive it. Operations throw the store's errors.
class DeploymentService {
public:
    explicit DeploymentService(RecordStore &store) : m_store(store) {}

    static const QString boxName;
    // The `flutter: '>=X'` of the bundled template's pubspec.yaml, read at build time.
    static const QString templateFlutterVersion;

    // What an environment starts with before anything is stored: scheme
    // the environment's name, bundle identifier "com.example.app.dev" / "com.example.app",
    // the lowest SDK version the bundled template declares (templateFlutterVersion),
    // every optional field absent.
    static std::shared_ptr<DeploymentConfig> defaultConfig(const QString &projectId, Environment environment);
    // The bundle identifier the Deployment section shows (and so deploys)
    // whatever is stored: the project's, with ".dev" appended in dev.
    static QString projectBundleIdentifier(const Project &project, Environment environment);

    // Opens the box, or returns the open one.
    QCoro::Task<std::shared_ptr<Box>> openBox() const;
    // The record stored for the project and environment, or null.
    QCoro::Task<std::shared_ptr<DeploymentConfig>> getConfig(QString projectId, Environment environment) const;
    // Stores the record under its configKey, replacing the one there. A record
    // object is stored once: every change builds a new one.
    QCoro::Task<void> saveConfig(std::shared_ptr<DeploymentConfig> config) const;

private:
    RecordStore &m_store;
};
