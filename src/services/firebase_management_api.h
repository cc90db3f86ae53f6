#pragma once

#include "services/operations_client.h"

// The two signing fingerprints of a keystore: lower-case hexadecimal, no separators.
struct ShaFingerprints {
    QString sha1;
    QString sha256;
};

// The Firebase Management API v1beta1 (an HttpService over <host>/v1beta1):
// Firebase projects and their Android, iOS and web apps. Identifiers are
// percent-encoded into their path segments (ResourcePath); one that cannot be
// a segment ("", ".", "..") throws FormatException before anything is sent.
// Every request fails as HttpService does.
// getOperationStatus and pollOperationStatus come from OperationsClient.
// Copies are cheap; tasks keep their own copies.
class FirebaseManagementApi : public OperationsClient {
public:
    // `overlay` shows the progress of pollOperationStatus and must outlive it.
    FirebaseManagementApi(HttpService http, LoadingOverlay &overlay,
                          std::chrono::milliseconds pollPeriod = OperationPoller::defaultPeriod);

    QCoro::Task<Json> listProjects() const;
    QCoro::Task<Json> getProject(QString projectId) const;
    // Adds Firebase to an existing Cloud project; answers the operation (`name`).
    QCoro::Task<Json> createProject(QString projectId) const;

    QCoro::Task<Json> listAndroidApps(QString projectId) const;
    QCoro::Task<Json> listIosApps(QString projectId) const;
    QCoro::Task<Json> listWebApps(QString projectId) const;
    QCoro::Task<Json> addAndroidApp(QString projectId, QString packageName, QString displayName) const;
    QCoro::Task<Json> addIosApp(QString projectId, QString bundleId, QString displayName) const;
    QCoro::Task<Json> addWebApp(QString projectId, QString displayName) const;
    // The apps' configuration: `configFilename`, `configFileContents` (Base64).
    QCoro::Task<Json> getAndroidApp(QString projectId, QString appId) const;
    QCoro::Task<Json> getIosApp(QString projectId, QString appId) const;
    QCoro::Task<Json> getWebApp(QString projectId, QString appId) const;
    // Uploads SHA-1, then (only if that succeeded) SHA-256.
    QCoro::Task<void> addSHACertificates(QString projectId, QString appId, QString sha1, QString sha256) const;

    // Reads the fingerprints of <directory>/<keystoreName>.jks, alias
    // keystoreName, with the JDK's keytool found on the application's search
    // path (a ChildProcess with a time limit of a minute). Throws
    // Exception("Failed to get SHA certificates: " + keytool's error output),
    // Exception("Failed to parse SHA certificates from keystore"), or
    // Exception("Failed to run keytool: " + why) when keytool is missing,
    // cannot start or does not end in time.
    static QCoro::Task<ShaFingerprints> getSHACertificates(QString directory, QString keystoreName,
                                                           QString storePassword);
};
