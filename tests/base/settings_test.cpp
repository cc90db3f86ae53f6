#include "base/settings.h"

#include <gtest/gtest.h>

TEST(Settings, EnvironmentOverridesDefaultsAndTrailingSlashesGo) {
    QProcessEnvironment env;
    env.insert("PENDREL_DOCUMENTS_DIR", "/tmp/docs/");
    env.insert("PENDREL_FIREBASE_MANAGEMENT_URL", "http://127.0.0.1:9000/");
    const Settings s = Settings::fromEnvironment(env);
    EXPECT_EQ(s.documentsDir, "/tmp/docs");
    EXPECT_EQ(s.firebaseManagementUrl, "http://127.0.0.1:9000");
    EXPECT_EQ(s.cloudResourceManagerUrl, "https://cloudresourcemanager.googleapis.com");
}

TEST(Settings, EmptyVariablesKeepTheDefault) {
    QProcessEnvironment env;
    env.insert("PENDREL_FCM_URL", "");
    EXPECT_EQ(Settings::fromEnvironment(env).fcmUrl, "https://fcm.googleapis.com/v1/projects");
}
