#pragma once

#include "models/supporting_models.h"
#include "store/stored_object.h"
#include "store/utf8_text.h"

#include <QString>
#include <memory>
#include <optional>

// The record of one managed app project, stored in box "projects" under an
// integer key. Mutable and shared: screens change fields in place and hand the
// same object back to the catalogue. Create with std::make_shared and the six
// required values; the optional fields start empty or false. The member order
// is the stored field order (indices 0 to 36).
class Project : public StoredObject {
public:
    Project(QString id, QString name, QString bundleId, QString path, Utf8Text prodIcon, Utf8Text devIcon);

    QString id; // creation time in milliseconds since the epoch, as decimal text
    QString name;
    QString bundleId;
    QString path;
    // Base64 of the picked image files; kept as stored, since they are large
    // and only ever decoded into image files.
    Utf8Text prodIcon;
    Utf8Text devIcon;
    std::optional<QString> devFirebaseProjectId;
    std::optional<QString> prodFirebaseProjectId;
    std::optional<QString> devIosAppId;
    std::optional<QString> devAndroidAppId;
    std::optional<QString> devWebAppId;
    std::optional<QString> prodIosAppId;
    std::optional<QString> prodAndroidAppId;
    std::optional<QString> prodWebAppId;
    bool isAuthEnabledDev = false;
    bool isAuthEnabledProd = false;
    bool isEmailPasswordAuthEnabledDev = false;
    bool isEmailPasswordAuthEnabledProd = false;
    bool isGoogleSignInAuthEnabledDev = false;
    bool isGoogleSignInAuthEnabledProd = false;
    bool isAppleSignInAuthEnabledDev = false;
    bool isAppleSignInAuthEnabledProd = false;
    std::optional<QString> googleClientIdDev;
    std::optional<QString> googleClientIdProd;
    std::optional<AppleAuthConfig> appleAuthConfigDev;
    std::optional<AppleAuthConfig> appleAuthConfigProd;
    std::optional<SHACertificates> shaCertificatesDev;
    std::optional<SHACertificates> shaCertificatesProd;
    std::optional<AdMobConfig> adMobConfigDev;
    std::optional<AdMobConfig> adMobConfigProd;
    bool isPushNotificationsEnabledDev = false;
    bool isPushNotificationsEnabledProd = false;
    std::optional<QString> pushNotificationsCertDev;
    std::optional<QString> pushNotificationsCertProd;
    bool isAdMobEnabledProd = false; // index 34: prod before dev, unlike the other pairs
    bool isAdMobEnabledDev = false;
    std::optional<QString> projectNumber;

    // The integer store key, absent until the project is first added.
    std::optional<std::uint32_t> storeKey() const;

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    Project() = default;
    template <typename>
    friend class TableLayout;
};

using ProjectPtr = std::shared_ptr<Project>;
