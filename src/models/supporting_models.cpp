/*
 * Describes three record types as tables that pair a field's name with a pointer to the member
 * holding it. One generic TableLayout can therefore serve them all, and each makeLayout() hands
 * its table out as a shared, read-only RecordLayout. TableLayout is a friend of each type, which
 * opens the private default constructors to it.
 */
#include "models/supporting_models.h"

#include "store/table_layout.h"

std::shared_ptr<const RecordLayout> AdMobConfig::makeLayout() {
    using T = AdMobConfig;
    // The two ids use field() as it comes; each list also passes anyListAsTexts, so a new list
    // member needs that third argument to be read the same way.
    return std::make_shared<TableLayout<T>>(
        QStringLiteral("AdMobConfig"),
        std::vector<LayoutField<T>>{
            field("androidAppId", &T::androidAppId),
            field("iosAppId", &T::iosAppId),
            field("bannerAdUnitIds", &T::bannerAdUnitIds, &RecordFields::anyListAsTexts),
            field("interstitialAdUnitIds", &T::interstitialAdUnitIds, &RecordFields::anyListAsTexts),
            field("rewardedAdUnitIds", &T::rewardedAdUnitIds, &RecordFields::anyListAsTexts),
            field("nativeAdUnitIds", &T::nativeAdUnitIds, &RecordFields::anyListAsTexts),
            field("appOpenAdUnitIds", &T::appOpenAdUnitIds, &RecordFields::anyListAsTexts),
            field("testDeviceIds", &T::testDeviceIds, &RecordFields::anyListAsTexts),
        });
}

std::shared_ptr<const RecordLayout> AppleAuthConfig::makeLayout() {
    using T = AppleAuthConfig;
    // The names are literals of their own: renaming a C++ member leaves them as they are.
    return std::make_shared<TableLayout<T>>(QStringLiteral("AppleAuthConfig"),
                                            std::vector<LayoutField<T>>{field("serviceId", &T::serviceId),
                                                                        field("teamId", &T::teamId),
                                                                        field("keyId", &T::keyId)});
}

std::shared_ptr<const RecordLayout> SHACertificates::makeLayout() {
    using T = SHACertificates;
    return std::make_shared<TableLayout<T>>(
        QStringLiteral("SHACertificates"),
        std::vector<LayoutField<T>>{field("sha1", &T::sha1), field("sha256", &T::sha256)});
}
