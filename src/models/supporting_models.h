#pragma once

#include "store/record.h"
#include "store/record_layout.h"

#include <QString>
#include <QStringList>
#include <memory>

// Plain values kept inside a Project; they have no key of their own and are
// replaced as a whole when they change.

// Ads settings of one environment. The six lists are always written empty by
// Pendrel and read back unchanged; a list of any kind is read, its elements
// turned into text.
class AdMobConfig : public Record {
public:
    AdMobConfig(QString androidAppId, QString iosAppId)
        : androidAppId(std::move(androidAppId)), iosAppId(std::move(iosAppId)) {}

    QString androidAppId;
    QString iosAppId;
    QStringList bannerAdUnitIds;
    QStringList interstitialAdUnitIds;
    QStringList rewardedAdUnitIds;
    QStringList nativeAdUnitIds;
    QStringList appOpenAdUnitIds;
    QStringList testDeviceIds;

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    AdMobConfig() = default;
    template <typename>
    friend class TableLayout;
};

// Sign in with Apple settings of one environment; Pendrel only keeps it.
class AppleAuthConfig : public Record {
public:
    AppleAuthConfig(QString serviceId, QString teamId, QString keyId)
        : serviceId(std::move(serviceId)), teamId(std::move(teamId)), keyId(std::move(keyId)) {}

    QString serviceId;
    QString teamId;
    QString keyId;

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    AppleAuthConfig() = default;
    template <typename>
    friend class TableLayout;
};

// Signing certificate fingerprints of one environment; Pendrel only keeps it.
class SHACertificates : public Record {
public:
    SHACertificates(QString sha1, QString sha256) : sha1(std::move(sha1)), sha256(std::move(sha256)) {}

    QString sha1;
    QString sha256;

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    SHACertificates() = default;
    template <typename>
    friend class TableLayout;
};
