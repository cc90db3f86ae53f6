#include "base/secret_mask.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char *name;
    const char *value;
    const char *shown;
};

void expectShown(const Row &row) {
    EXPECT_EQ(SecretMask::value(QString::fromUtf8(row.name), QString::fromUtf8(row.value)),
              QString::fromUtf8(row.shown))
        << row.name << "=" << row.value;
}

TEST(SecretMaskTest, ValuesOfSecretNamesAreHiddenWhole) {
    const Row rows[] = {
        {"GITHUB_TOKEN", "abc", "****"},       {"db_password", "hunter2", "****"},
        {"FIREBASE_API_KEY", "k", "****"},     {"AWS_SECRET_ACCESS_KEY", "x y", "****"},
        {"PENDREL_ACCESS_TOKEN", "t", "****"}, {"EMPTY_SECRET", "", ""}, // nothing to hide
    };
    for (const Row &row : rows) expectShown(row);
}

TEST(SecretMaskTest, SecretShapesAreHiddenWhateverTheName) {
    const Row rows[] = {
        {"GITHUB_PAT", "ghp_0123456789abcdefghijABCDEFGHIJ012345", "****"},
        {"NOTE", "use github_pat_11ABCDEFG0123456789_abcdefghijklmnop now", "use **** now"},
        {"GL", "glpat-abcdefghij0123456789", "****"},
        {"AUTH", "Bearer ya29.a0AfH6SMBx-token_value.more", "Bearer ****"},
        {"API", "AIzaSyDevIos-0123456789abcdefghijklmno", "****"},
        {"SA", R"({"private_key": "-----BEGIN PRIVATE KEY-----\nMIIEvQIBADAN\n-----END PRIVATE KEY-----\n", "id": 1})",
         R"({"private_key": "****\n", "id": 1})"},
        {"RSA", "-----BEGIN RSA PRIVATE KEY-----\nMIIEpAIB (cut off", "****"},
        {"SHA", "at 0123456789abcdef0123456789abcdef01234567 now", "at **** now"},
        {"B64", "key=JBkqwdN9zBeSET+WJAFArxhmAL2Kp2kpEXhCFQ6J", "key=****"},
        {"URL", "https://h/x?sig=iEk3d3vr5G1cO1gucgMrg/LnP4F0JMywOkmY0pvz&y=1", "https://h/x?sig=****&y=1"},
    };
    for (const Row &row : rows) expectShown(row);
}

TEST(SecretMaskTest, OrdinaryValuesAreShownAsTheyAre) {
    const Row rows[] = {
        {"PATH", "/usr/local/sbin:/usr/lib/x86_64-linux-gnu/qt6/bin:/Users/John2/Library/Android/sdk/platform-tools",
         "/usr/local/sbin:/usr/lib/x86_64-linux-gnu/qt6/bin:/Users/John2/Library/Android/sdk/platform-tools"},
        {"FLUTTER_ROOT", "/home/engineer/snap/flutter/common/flutter", "/home/engineer/snap/flutter/common/flutter"},
        {"DESKTOP", "org_gnome_Shell_Extensions_DING_AppIndicator_Snap",
         "org_gnome_Shell_Extensions_DING_AppIndicator_Snap"},
        {"GOOGLE_APP_ID", "1:123456789012:ios:9f8e7d6c5b4a3210", "1:123456789012:ios:9f8e7d6c5b4a3210"},
        {"CLIENT_ID", "123456789012-iosdev.apps.googleusercontent.com",
         "123456789012-iosdev.apps.googleusercontent.com"},
        {"TESTERS", "qa@example.com, dev@example.com", "qa@example.com, dev@example.com"},
        {"PATH_TO_THE_P8_KEY", "/keys/AuthKey_ABC123.p8", "/keys/AuthKey_ABC123.p8"},
    };
    for (const Row &row : rows) expectShown(row);
}

} // namespace
