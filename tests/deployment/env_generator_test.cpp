// The environment files against goldens written from the field tables, and
// the copies of the credential files.
#include "base/errors.h"
#include "services/env_generator.h"
#include "support/await.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened yields a marker with its path instead of an empty string, so a
// comparison fails and shows which file was absent.
QString readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(file.readAll());
}

// Returns void because gtest's ASSERT macros return from the function they stand in; after a
// failed open the test that called it still goes on.
void writeText(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Wants both read and write for the owner and no bit at all for group or others, so 0600 passes
// and 0640 does not.
bool ownerOnly(const QString &path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

// Builds a new object with the same values on each call, so a test can hand one to the generator
// and compare with another.
std::shared_ptr<DeploymentConfig> devConfig() {
    auto c = DeploymentConfig::fromMap(QStringLiteral("1700"), Environment::Dev,
                                       {{QStringLiteral("SCHEME"), QStringLiteral("dev")},
                                        {QStringLiteral("BUNDLE_IDENTIFIER"), QStringLiteral("com.example.app.dev")},
                                        {QStringLiteral("FLUTTER_VERSION"), QStringLiteral("3.13.0")}});
    c->iosTeamId = QString();
    c->firebaseCredentialsPath = QStringLiteral("/Users/a/firebase.json");
    c->androidFirebaseAppId = QStringLiteral("1:42:android:abc");
    c->androidFirebaseTesters = QStringLiteral("a@x.io, b@x.io");
    // Prod-only fields never reach the development file.
    c->keyId = QStringLiteral("unused");
    c->p8KeyPath = QStringLiteral("/Users/a/keys/AuthKey_X.p8");
    return c;
}

// Values with spaces, quotes and "=" are written as stored; an absent SDK
// version is written as null.
std::shared_ptr<DeploymentConfig> prodConfig() {
    auto c = DeploymentConfig::fromMap(QStringLiteral("1700"), Environment::Prod,
                                       {{QStringLiteral("SCHEME"), QStringLiteral("prod")},
                                        {QStringLiteral("BUNDLE_IDENTIFIER"), QStringLiteral("com.example.app")}});
    c->googleCredentialsPath = QStringLiteral("/Users/a/play key.json");
    c->keyId = QStringLiteral("K=1 \"q\"");
    c->p8KeyPath = QStringLiteral("/Users/a/keys/AuthKey_X.p8");
    c->iosTeamId = QStringLiteral("TEAM");                                 // no team lines in prod
    c->firebaseCredentialsPath = QStringLiteral("/Users/a/firebase.json"); // nor Firebase ones
    return c;
}

TEST(EnvGenerator, FilesMatchTheGoldensLineByLine) {
    // Each row pairs a config with the file name its environment leads to, the golden to compare
    // with and the number of lines expected.
    const struct {
        std::shared_ptr<DeploymentConfig> config;
        const char *fileName;
        const char *golden;
        int lines;
    } cases[] = {{devConfig(), ".env.development", "dev.env", 25}, {prodConfig(), ".env.production", "prod.env", 21}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.golden);
        TempDir folder;
        auto project =
            std::make_shared<Project>(QStringLiteral("1700"), QStringLiteral("Shop"),
                                      QStringLiteral("com.example.shop"), folder.path(), Utf8Text(), Utf8Text());
        await(EnvGenerator::generateEnvFile(c.config, project));
        const QString written = readText(folder.file(QString::fromLatin1(c.fileName)));
        const QStringList got = written.split(u'\n');
        const QStringList want = readText(QStringLiteral(PENDREL_DEPLOYMENT_DATA_DIR "/") + c.golden).split(u'\n');
        // Splitting text that ends in a line break leaves an empty last part, so 25 lines give 26
        // parts. The assertion stops here with the whole text if the count is off.
        ASSERT_EQ(got.size(), c.lines + 1) << written.toStdString(); // every line ends in a line break
        EXPECT_TRUE(got.last().isEmpty());
        // Runs over the golden's lines; QStringList::value gives an empty string past the end, so
        // a golden longer than the output does not lead to a read out of range.
        for (qsizetype i = 0; i < want.size(); ++i) EXPECT_EQ(got.value(i), want[i]) << "line " << i + 1;
        // A secret: readable and writable by the owner only.
        EXPECT_TRUE(ownerOnly(folder.file(QString::fromLatin1(c.fileName))));
    }
}

TEST(EnvGenerator, RewritingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    TempDir folder;
    auto project = std::make_shared<Project>(QStringLiteral("1"), QStringLiteral("Shop"), QStringLiteral("b"),
                                             folder.path(), Utf8Text(), Utf8Text());
    // The old file is 4096 bytes of x, so any part of it left behind would show up in the
    // comparison below.
    writeText(folder.file(QStringLiteral(".env.development")), QByteArray(4096, 'x'));
    await(EnvGenerator::generateEnvFile(devConfig(), project));
    EXPECT_EQ(readText(folder.file(QStringLiteral(".env.development"))), EnvGenerator::envFileContent(*devConfig()));
    // The name starts with a dot, so QDir lists it only with the Hidden flag; the same flag would
    // bring out a leftover temporary file with such a name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".env.development"});
}

TEST(EnvGenerator, UnwritableFolderThrows) {
    auto project = std::make_shared<Project>(QStringLiteral("1"), QStringLiteral("Shop"), QStringLiteral("b"),
                                             QStringLiteral("/nonexistent/folder"), Utf8Text(), Utf8Text());
    // The folder does not exist, so the file cannot be created, and the error must come through
    // await as an Exception.
    EXPECT_THROW(await(EnvGenerator::generateEnvFile(devConfig(), project)), Exception);
}

// Without a slash the whole text is the name, and both a null string and an absent path give an
// empty one.
TEST(EnvGenerator, FileNameIsThePartAfterTheLastSlash) {
    EXPECT_EQ(EnvGenerator::getFileName(QStringLiteral("/Users/a/keys/AuthKey_X.p8")), "AuthKey_X.p8");
    EXPECT_EQ(EnvGenerator::getFileName(QStringLiteral("plain.json")), "plain.json");
    EXPECT_EQ(EnvGenerator::getFileName(QString()), "");
    EXPECT_EQ(EnvGenerator::getFileName(std::nullopt), "");
}

// prod with an empty Firebase path and an existing key copies only the key;
// dev never copies the key; a missing source is skipped and the next copied.
// The copies go to the credentials folder, which only its owner can open.
TEST(EnvGenerator, CopyRequiredFiles) {
    TempDir outside;
    writeText(outside.file(QStringLiteral("AuthKey_X.p8")), "-----KEY-----");
    writeText(outside.file(QStringLiteral("firebase.json")), "{}");
    // A FIFO (which a read would wait on forever) and a file past the size a
    // credentials file has are refused like any file that cannot be copied.
    ASSERT_EQ(::mkfifo(QFile::encodeName(outside.file(QStringLiteral("pipe.json"))).constData(), 0600), 0);
    QFile huge(outside.file(QStringLiteral("huge.json")));
    // resize sets the length without writing the bytes, which gives a file one byte past the limit
    // at little cost.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(EnvGenerator::maxCredentialsBytes + 1));
    huge.close();
    // In the prod rows with a bad Firebase path the key is valid, so finding it copied shows that
    // a refused file does not end the run. The last row has no key and expects nothing copied.
    const struct {
        Environment environment;
        QString firebase;
        QString key;
        QStringList copied;
    } cases[] = {
        {Environment::Prod, QString(), outside.file(QStringLiteral("AuthKey_X.p8")), {"AuthKey_X.p8"}},
        {Environment::Prod,
         outside.file(QStringLiteral("gone.json")),
         outside.file(QStringLiteral("AuthKey_X.p8")),
         {"AuthKey_X.p8"}},
        {Environment::Dev,
         outside.file(QStringLiteral("firebase.json")),
         outside.file(QStringLiteral("AuthKey_X.p8")),
         {"firebase.json"}},
        {Environment::Prod,
         outside.file(QStringLiteral("pipe.json")),
         outside.file(QStringLiteral("AuthKey_X.p8")),
         {"AuthKey_X.p8"}},
        {Environment::Dev, outside.file(QStringLiteral("huge.json")), QString(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(environmentName(c.environment).toStdString());
        // A new folder per row keeps the copies of one row out of the listing of the next.
        TempDir folder;
        auto project = std::make_shared<Project>(QStringLiteral("1"), QStringLiteral("Shop"), QStringLiteral("b"),
                                                 folder.path(), Utf8Text(), Utf8Text());
        auto config = DeploymentConfig::fromMap(QStringLiteral("1"), c.environment, {});
        config->firebaseCredentialsPath = c.firebase;
        config->p8KeyPath = c.key;
        await(EnvGenerator::copyRequiredFiles(config, project));
        const QString credentials = EnvGenerator::credentialsFolder(folder.path());
        // The copies must not land in the project folder itself, only in the credentials folder.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        EXPECT_EQ(QDir(credentials).entryList(QDir::Files), c.copied);
        // Qt keeps one hex digit per class of user, with group and others in the lowest two, so
        // 0x0077 masks those. A folder of mode 0700 gives 0x7700, and 0x7700 & 0x0077 is 0.
        EXPECT_EQ(QFileInfo(credentials).permissions().toInt() & 0x0077, 0);
        for (const QString &name : c.copied) EXPECT_TRUE(ownerOnly(credentials + u'/' + name)) << name.toStdString();
    }
}

} // namespace
