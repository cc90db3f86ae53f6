// What the user had in the project folder survives the set-up: nothing is
// deleted for good, a failure before the new folder is in place changes
// nothing, the upload key outlives every run, and every secret file the
// project holds is kept out of version control.
#include "pipeline/pipeline_fixture.h"

#include "services/env_generator.h"
#include "support/await.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Every file and folder below `root` (hidden ones too) with its bytes.
QMap<QString, QByteArray> contentsBelow(const QString &root) {
    QMap<QString, QByteArray> contents;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        contents.insert(QDir(root).relativeFilePath(path),
                        file.open(QIODevice::ReadOnly) ? file.readAll() : "<folder>");
    }
    return contents;
}

QByteArray bytesOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FolderReplacement : public PipelineFixture {
protected:
    // The user's own work in the project folder.
    void fillWithUserFiles(const QString &target) {
        writeFile(target + QStringLiteral("/notes.txt"), "my notes");
        writeFile(target + QStringLiteral("/.hidden/settings"), "mine");
        writeFile(target + QStringLiteral("/lib/main.dart"), "void main() {}\n");
    }

    // A folder the desktop's trash lives in (XDG_DATA_HOME), or none at all.
    QString useTrash() {
        const QString data = work.file(QStringLiteral("data"));
        QDir().mkpath(data);
        tools.setEnv("XDG_DATA_HOME", data);
        return data + QStringLiteral("/Trash/files");
    }
    void useNoTrash() { tools.setEnv("XDG_DATA_HOME", work.file(QStringLiteral("no-such-folder"))); }

    // The folder named by the closing line's "The previous contents of F are in ...".
    QString previousContents() const {
        static const QRegularExpression where(
            QStringLiteral("The previous contents of .* are in (the trash: )?(.*?)( \\(there is no trash here\\))?$"));
        for (const QString &line : log.last().split(u'\n')) {
            const QRegularExpressionMatch match = where.match(line);
            if (match.hasMatch()) return match.captured(2);
        }
        return {};
    }

    QStringList besideTheFolder() const {
        return QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(FolderReplacement, AFailedCloneLeavesTheFolderExactlyAsItWas) {
    fillWithUserFiles(folder);
    const QMap<QString, QByteArray> before = contentsBelow(folder);
    const QStringList beside = besideTheFolder();
    templateRepo += QStringLiteral("-unreachable");

    EXPECT_FALSE(generate(makeProject()));

    EXPECT_TRUE(logHas(QStringLiteral("Step 3 of 16")));
    EXPECT_FALSE(logHas(QStringLiteral("Step 4 of 16")));
    // The red line names the command and its folder.
    EXPECT_TRUE(log.last().contains(
        QStringLiteral("Command failed with exit code 128: `git clone -b widgets %1 ").arg(templateRepo)))
        << log.last().toStdString();
    EXPECT_EQ(contentsBelow(folder), before);
    EXPECT_EQ(besideTheFolder(), beside) << "the new folder was left behind";
}

TEST_F(FolderReplacement, RegeneratingMovesTheOldContentsToTheTrashAndKeepsTheUploadKey) {
    const QString trash = useTrash();
    ASSERT_TRUE(generate(makeProject())) << log.join(u'\n').toStdString();
    const QByteArray keystore = bytesOf(file(QStringLiteral("pendrel_shop.jks")));
    const QByteArray properties = bytesOf(file(QStringLiteral("android/key.properties")));
    ASSERT_TRUE(properties.contains("storePassword="));
    writeFile(file(QStringLiteral("notes.txt")), "my notes");

    ASSERT_TRUE(generate(makeProject())) << log.join(u'\n').toStdString();

    // The same key signs the next release, and no new one was made.
    EXPECT_EQ(bytesOf(file(QStringLiteral("pendrel_shop.jks"))), keystore);
    EXPECT_EQ(bytesOf(file(QStringLiteral("android/key.properties"))), properties);
    EXPECT_FALSE(commands().contains(QStringLiteral("chmod +x generate_keystore.sh")));
    EXPECT_TRUE(logHas(QStringLiteral("Kept the upload keystore pendrel_shop.jks and android/key.properties")));
    for (const char *secret : {"pendrel_shop.jks", "android/key.properties"})
        EXPECT_EQ(QFileInfo(file(QString::fromLatin1(secret))).permissions().toInt() & 0x0077, 0) << secret;
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("notes.txt"))));

    // The closing line says where the old contents went, and they are all there.
    const QString previous = previousContents();
    ASSERT_TRUE(previous.startsWith(trash)) << log.last().toStdString();
    EXPECT_EQ(bytesOf(previous + QStringLiteral("/notes.txt")), QByteArray("my notes"));
    EXPECT_EQ(bytesOf(previous + QStringLiteral("/pendrel_shop.jks")), keystore);
}

TEST_F(FolderReplacement, WithoutATrashTheOldContentsGoBesideTheFolder) {
    useNoTrash();
    fillWithUserFiles(folder);
    const QMap<QString, QByteArray> before = contentsBelow(folder);

    ASSERT_TRUE(generate(makeProject())) << log.join(u'\n').toStdString();

    const QString previous = previousContents();
    EXPECT_TRUE(log.last().contains(QStringLiteral(" (there is no trash here)"))) << log.last().toStdString();
    EXPECT_TRUE(QFileInfo(previous).fileName().startsWith(QStringLiteral("app.previous-"))) << previous.toStdString();
    EXPECT_EQ(QFileInfo(previous).absolutePath(), work.path());
    EXPECT_EQ(contentsBelow(previous), before);
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("pubspec.yaml"))));
}

// The link is resolved once: it stays a link to the same folder, which holds
// the new project; what that folder held is kept, not deleted.
TEST_F(FolderReplacement, AProjectFolderThatIsALinkStaysALink) {
    useNoTrash();
    const QString target = work.file(QStringLiteral("real-app"));
    fillWithUserFiles(target);
    const QMap<QString, QByteArray> before = contentsBelow(target);
    const QString link = work.file(QStringLiteral("app-link"));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(generate(makeProject(QStringLiteral("Pendrel Shop"), link))) << log.join(u'\n').toStdString();

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/pubspec.yaml")));
    const QString previous = previousContents();
    EXPECT_TRUE(QFileInfo(previous).fileName().startsWith(QStringLiteral("real-app.previous-")))
        << previous.toStdString();
    EXPECT_EQ(contentsBelow(previous), before);
}

TEST_F(FolderReplacement, AMissingProjectFolderFailsAtStepOneInTheUsersWords) {
    const QString gone = work.file(QStringLiteral("gone"));
    EXPECT_FALSE(generate(makeProject(QStringLiteral("Pendrel Shop"), gone)));
    EXPECT_EQ(log.last(), QStringLiteral("\n❌ Error during code generation: Exception: The project folder %1 does not "
                                         "exist. Create it or choose another folder for this project.")
                              .arg(gone));
    EXPECT_FALSE(logHas(QStringLiteral("Step 2 of 16")));
    EXPECT_TRUE(toolCalls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// Every file Pendrel writes into a project that holds a secret: the upload
// key, its password, the deployment environment files and the credentials
// the deployment copies in.
TEST_F(FolderReplacement, EverySecretFileInTheProjectIsIgnoredByGit) {
    ASSERT_TRUE(generate(makeProject())) << log.join(u'\n').toStdString();
    const ProjectPtr project = makeProject();
    const QString play = work.write(QStringLiteral("keys/play-service-account.json"), R"({"private_key": "x"})");
    const QString firebase = work.write(QStringLiteral("keys/firebase-adminsdk.json"), R"({"private_key": "y"})");
    const QString p8 = work.write(QStringLiteral("keys/AuthKey_ABC123.p8"), "-----BEGIN PRIVATE KEY-----");
    for (const Environment environment : kEnvironments) {
        auto config = DeploymentConfig::fromMap(project->id, environment, {});
        config->firebaseCredentialsPath = firebase;
        config->googleCredentialsPath = play;
        config->p8KeyPath = p8;
        await(EnvGenerator::generateEnvFile(config, project));
        await(EnvGenerator::copyRequiredFiles(config, project));
    }
    QStringList secrets{QStringLiteral("pendrel_shop.jks"), QStringLiteral("android/key.properties"),
                        QStringLiteral(".env.development"), QStringLiteral(".env.production")};
    for (const QString &name : QDir(EnvGenerator::credentialsFolder(folder)).entryList(QDir::Files))
        secrets << QStringLiteral("credentials/") + name;
    ASSERT_EQ(secrets.size(), 6); // both copies are there

    for (const QString &secret : secrets) {
        ASSERT_TRUE(QFileInfo::exists(file(secret))) << secret.toStdString();
        QProcess git;
        git.setWorkingDirectory(folder);
        git.start(QStringLiteral("git"),
                  {QStringLiteral("check-ignore"), QStringLiteral("--quiet"), QStringLiteral("--"), secret});
        ASSERT_TRUE(git.waitForFinished(30000));
        EXPECT_EQ(git.exitCode(), 0) << secret.toStdString() << " would be committed";
    }
}

} // namespace
