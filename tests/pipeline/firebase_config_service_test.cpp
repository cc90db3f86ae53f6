#include "services/firebase_config_service.h"

#include "base/errors.h"
#include "pipeline/pipeline_support.h"
#include "support/await.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using Json = FirebaseConfigService::Json;

namespace {

struct Written {
    QStringList log;
    QStringList files; // relative to the project folder, sorted
};

QStringList filesBelow(const QString &root) {
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

Written generate(const TempDir &project, const Json &android, Environment environment, const QString &plist) {
    Written written;
    await(FirebaseConfigService::generateFirebaseConfigs(
        android, environment, plist, [&written](const QString &line) { written.log << line; }, project.path()));
    written.files = filesBelow(project.path());
    return written;
}

// The environments of the fixtures: dev a complete answer, prod one without
// firebase_url and storage_bucket whose property list carries literal "\n"
// and "\"" sequences, a key followed by a key, an empty <false></false>, and
// no CLIENT_ID or STORAGE_BUCKET.
struct Case {
    Environment environment;
};

class FirebaseGoldens : public ::testing::TestWithParam<Case> {};

TEST_P(FirebaseGoldens, WritesTheFourFilesAsReviewed) {
    const QString env = environmentName(GetParam().environment);
    const Json android = PipelineData::json(QStringLiteral("android_%1.json").arg(env));
    const QString plist = QString::fromUtf8(PipelineData::read(QStringLiteral("ios_%1.plist").arg(env)));
    TempDir project;
    const Written written = generate(project, android, GetParam().environment, plist);

    EXPECT_EQ(written.files, (QStringList{QStringLiteral("android/app/src/%1/google-services.json").arg(env),
                                          QStringLiteral("ios/config/%1/GoogleService-Info.plist").arg(env),
                                          QStringLiteral("ios/config/%1/firebase_app_id_file.json").arg(env),
                                          QStringLiteral("lib/firebase_options_%1.dart").arg(env)}));
    const std::pair<QString, QString> goldens[] = {
        {QStringLiteral("lib/firebase_options_%1.dart"), QStringLiteral("firebase_options_%1.dart")},
        {QStringLiteral("android/app/src/%1/google-services.json"), QStringLiteral("google-services_%1.json")},
        {QStringLiteral("ios/config/%1/firebase_app_id_file.json"), QStringLiteral("firebase_app_id_file_%1.json")},
    };
    for (const auto &[file, golden] : goldens)
        EXPECT_EQ(project.read(file.arg(env)), PipelineData::read(QStringLiteral("expected/") + golden.arg(env)))
            << golden.arg(env).toStdString();
    // The property list is kept exactly as received, escapes included.
    EXPECT_EQ(project.read(QStringLiteral("ios/config/%1/GoogleService-Info.plist").arg(env)), plist.toUtf8());
    EXPECT_EQ(written.log.first(), QStringLiteral("\nGenerating Firebase configurations from API data"));
    EXPECT_EQ(written.log.last(), QStringLiteral("Firebase configurations generated successfully"));
    EXPECT_EQ(written.log.size(), 3);
    EXPECT_EQ(written.log.at(1),
              QString::fromUtf8(PipelineData::read(QStringLiteral("expected/parsed_ios_%1.txt").arg(env))).trimmed());

    // A second run over the first gives the same bytes.
    QMap<QString, QByteArray> first;
    for (const QString &file : written.files) first[file] = project.read(file);
    generate(project, android, GetParam().environment, plist);
    for (const QString &file : written.files) EXPECT_EQ(project.read(file), first[file]) << file.toStdString();

    const auto check = PipelineData::checkDart({project.file(QStringLiteral("lib/firebase_options_%1.dart").arg(env))});
    if (check.exitCode == 77) GTEST_SKIP() << check.output.toStdString();
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothEnvironments, FirebaseGoldens,
                         ::testing::Values(Case{Environment::Dev}, Case{Environment::Prod}),
                         [](const auto &info) { return environmentName(info.param.environment).toStdString(); });

TEST(FirebaseConfigService, PropertyListValuesFollowTheirKeys) {
    const TextMap values = FirebaseConfigService::parseIosConfig(QStringLiteral(
        "<plist><dict><key>A</key><key>B</key><string>b</string><string>stray</string>"
        "<key>T</key><true/><key>N</key><array><string>x</string><string>y</string></array>"
        "<key>I</key><integer>42</integer><key>LAST</key></dict><dict><key>Z</key><string>z</string></dict></plist>"));
    EXPECT_EQ(values, (TextMap{{"B", "b"}, {"T", ""}, {"N", "xy"}, {"I", "42"}}));
}

// A value with a quote, a backslash or "$" stays one Dart string literal with
// the same text; the grammar check confirms the file still parses.
TEST(FirebaseConfigService, ValuesCannotBreakOutOfTheirLiterals) {
    Json android = PipelineData::json(QStringLiteral("android_dev.json"));
    android["project_info"]["project_id"] = "it's $x \\ ok";
    android["project_info"]["project_number"] = 123456789012;
    const QString options = FirebaseConfigService::generateFirebaseOptions(android["client"][0], Environment::Dev,
                                                                           TextMap{}, android["project_info"]);
    EXPECT_TRUE(options.contains(QStringLiteral("    projectId: 'it\\'s \\$x \\\\ ok',\n")));
    EXPECT_TRUE(options.contains(QStringLiteral("    messagingSenderId: '123456789012',\n")));
    EXPECT_TRUE(options.contains(QStringLiteral("    iosBundleId: 'null',\n")));
    TempDir dir;
    const auto check = PipelineData::checkDart({dir.write(QStringLiteral("options.dart"), options.toUtf8())});
    if (check.exitCode == 77) GTEST_SKIP() << check.output.toStdString();
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

struct BadInput {
    const char *name;
    void (*spoil)(Json &android, QString &plist);
    const char *error;
};

class FirebaseBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(FirebaseBadInput, FailsWithItsLineAndWritesNothing) {
    Json android = PipelineData::json(QStringLiteral("android_dev.json"));
    QString plist = QString::fromUtf8(PipelineData::read(QStringLiteral("ios_dev.plist")));
    GetParam().spoil(android, plist);
    TempDir project;
    QStringList log;
    try {
        await(FirebaseConfigService::generateFirebaseConfigs(
            android, Environment::Dev, plist, [&log](const QString &line) { log << line; }, project.path()));
        FAIL() << "no failure";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.toString().contains(QString::fromLatin1(GetParam().error))) << error.what();
        EXPECT_EQ(log.last(), QStringLiteral("Error generating Firebase configurations: ") + error.toString());
    }
    EXPECT_TRUE(filesBelow(project.path()).isEmpty());
    EXPECT_TRUE(QDir(project.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirebaseBadInput,
    ::testing::Values(
        BadInput{"PlistNotXml", [](Json &, QString &p) { p = QStringLiteral("not <xml"); }, "is not XML"},
        BadInput{"PlistWithoutDict", [](Json &, QString &p) { p = QStringLiteral("<plist><array/></plist>"); },
                 "no dict"},
        BadInput{"NoProjectInfo", [](Json &a, QString &) { a.erase("project_info"); }, "no project_info"},
        BadInput{"NoClient", [](Json &a, QString &) { a.erase("client"); }, "no client"},
        BadInput{"EmptyClientList", [](Json &a, QString &) { a["client"] = Json::array(); }, "not a list of objects"},
        BadInput{"ClientWithoutApiKey", [](Json &a, QString &) { a["client"][0].erase("api_key"); }, "no api_key"},
        BadInput{"ClientWithoutClientInfo", [](Json &a, QString &) { a["client"][0].erase("client_info"); },
                 "no client_info"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
