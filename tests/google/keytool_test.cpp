/*
 * Checks how FirebaseManagementApi::getSHACertificates runs keytool and turns its output into
 * fingerprints. One test uses the installed keytool on a freshly made keystore and computes the
 * expected hashes independently. The others control the search path, so that a shell script stands
 * in for the program or no program is found at all. In the stub tests install() has to write the
 * script before run() starts the lookup, and the script leaves its arguments and password in files
 * for the test to read.
 */
#include "base/errors.h"
#include "services/firebase_management_api.h"
#include "support/await.h"
#include "support/failure_of.h"
#include "support/temp_dir.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Puts `folder` in front of the search path for the life of the object.
class SearchPathFirst {
public:
    // Changes PATH for the whole process, so child programs started meanwhile see it too. With
    // `only` set, the old value is left out entirely instead of following after a colon.
    explicit SearchPathFirst(const QString &folder, bool only = false) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", only ? folder.toUtf8() : folder.toUtf8() + ':' + m_saved);
    }
    // Restores the value saved at construction. Nested objects must therefore end in reverse order
    // of creation, as scoped variables do.
    ~SearchPathFirst() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

TEST(KeytoolTest, ReadsTheFingerprintsOfARealKeystore) {
    if (QStandardPaths::findExecutable(QStringLiteral("keytool")).isEmpty()) GTEST_SKIP() << "keytool is not installed";
    TempDir dir;
    // The file name has to be the alias plus .jks: getSHACertificates is given just the folder and
    // the alias and builds the path from them.
    const QString keystore = dir.file(QStringLiteral("upload.jks"));
    QProcess make;
    // The password contains a space and an exclamation mark, so the test also shows that it
    // reaches keytool without being split or altered.
    make.start(QStringLiteral("keytool"),
               {QStringLiteral("-genkeypair"), QStringLiteral("-keystore"), keystore, QStringLiteral("-alias"),
                QStringLiteral("upload"), QStringLiteral("-storepass"), QStringLiteral("pass word!"),
                QStringLiteral("-keypass"), QStringLiteral("pass word!"), QStringLiteral("-keyalg"),
                QStringLiteral("EC"), QStringLiteral("-validity"), QStringLiteral("2"), QStringLiteral("-dname"),
                QStringLiteral("CN=Pendrel Test")});
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
    // Without -rfc, keytool exports the certificate as binary DER. A certificate fingerprint is
    // the hash of exactly these bytes, which gives expected values that do not depend on parsing
    // keytool's listing.
    QProcess exportCert;
    exportCert.start(QStringLiteral("keytool"),
                     {QStringLiteral("-exportcert"), QStringLiteral("-keystore"), keystore, QStringLiteral("-alias"),
                      QStringLiteral("upload"), QStringLiteral("-storepass"), QStringLiteral("pass word!")});
    ASSERT_TRUE(exportCert.waitForFinished(60000));
    const QByteArray der = exportCert.readAllStandardOutput();
    ASSERT_FALSE(der.isEmpty());

    const ShaFingerprints prints = await(
        FirebaseManagementApi::getSHACertificates(dir.path(), QStringLiteral("upload"), QStringLiteral("pass word!")));
    // toHex() yields lower-case digits without separators, the form the fingerprints must have
    // after conversion from keytool's colon-separated capitals.
    EXPECT_EQ(prints.sha1, QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex()));
    EXPECT_EQ(prints.sha256, QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex()));

    const QString wrong = failureOf(
        FirebaseManagementApi::getSHACertificates(dir.path(), QStringLiteral("upload"), QStringLiteral("wrong")));
    EXPECT_TRUE(wrong.startsWith(QStringLiteral("Exception: Failed to get SHA certificates: "))) << wrong.toStdString();
}

// A keytool stand-in that records its arguments and the password variable and
// prints what the test asks for.
class StubKeytoolTest : public ::testing::Test {
protected:
    // Both texts end up inside single quotes as printf formats. The shell's printf therefore
    // expands \n and \t, and the texts must not contain a single quote or a stray percent sign.
    // Calling this again overwrites the script, which lets one test try several outcomes.
    void install(const QByteArray &stdoutText, const QByteArray &stderrText, int exitCode) {
        const QByteArray script = "#!/bin/sh\n"
                                  "printf '%s\\n' \"$@\" > '" +
                                  dir.file(QStringLiteral("args")).toUtf8() +
                                  "'\n"
                                  "printf '%s' \"$PENDREL_KEYSTORE_PASSWORD\" > '" +
                                  dir.file(QStringLiteral("password")).toUtf8() +
                                  "'\n"
                                  "printf '" +
                                  stdoutText +
                                  "'\n"
                                  "printf '" +
                                  stderrText +
                                  "' >&2\n"
                                  "exit " +
                                  QByteArray::number(exitCode) + "\n";
        const QString path = dir.write(QStringLiteral("bin/keytool"), script);
        // The execute permission is needed for the script to be found and started as a program.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // The folder /keys need not exist, because the stub records the path without opening it. The
    // task is returned unawaited, for await() or failureOf() to finish.
    QCoro::Task<ShaFingerprints> run() {
        return FirebaseManagementApi::getSHACertificates(QStringLiteral("/keys"), QStringLiteral("upload"),
                                                         QStringLiteral("s3cret"));
    }

    // Must be declared before `path`, whose initialiser uses it. Destruction runs the other way,
    // so PATH is restored before the folder goes away.
    TempDir dir;
    SearchPathFirst path{dir.file(QStringLiteral("bin"))};
};

TEST_F(StubKeytoolTest, ArgumentsAndParsing) {
    // The last line of the listing also contains "SHA256", in the algorithm name, and must not be
    // taken for a fingerprint. From the real lines, AB:CD:EF becomes abcdef and 01:02:0A:FF
    // becomes 01020aff.
    install("Alias name: upload\\n\\t SHA1: AB:CD:EF\\n\\t SHA256: 01:02:0A:FF\\nSignature algorithm name: "
            "SHA256withRSA\\n",
            "", 0);
    const ShaFingerprints prints = await(run());
    EXPECT_EQ(prints.sha1, QStringLiteral("abcdef"));
    EXPECT_EQ(prints.sha256, QStringLiteral("01020aff"));
    EXPECT_EQ(dir.read(QStringLiteral("args")),
              "-list\n-v\n-keystore\n/keys/upload.jks\n-alias\nupload\n-storepass:env\nPENDREL_KEYSTORE_PASSWORD\n");
    // The password travels in the environment only, never in the argument list.
    EXPECT_EQ(dir.read(QStringLiteral("password")), "s3cret");
}

TEST_F(StubKeytoolTest, Failures) {
    // With a non-zero exit code, the text from standard error becomes the reason in the message.
    install("", "keystore password was incorrect", 1);
    EXPECT_EQ(failureOf(run()),
              QStringLiteral("Exception: Failed to get SHA certificates: keystore password was incorrect"));
    // The program succeeds here but prints no SHA256 line. One fingerprint without the other is a
    // parse failure, not a partial result.
    install("\\t SHA1: AB:CD\\n", "", 0);
    EXPECT_EQ(failureOf(run()), QStringLiteral("Exception: Failed to parse SHA certificates from keystore"));
}

TEST(KeytoolMissingTest, MissingProgramFails) {
    TempDir empty;
    // The search path is this empty folder alone, so a keytool installed on the machine is not
    // found. Failing to start has its own message, distinct from a keytool that ran and reported
    // an error.
    SearchPathFirst path(empty.path(), true);
    const QString failure =
        failureOf(FirebaseManagementApi::getSHACertificates(empty.path(), QStringLiteral("k"), QStringLiteral("p")));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Exception: Failed to run keytool: "))) << failure.toStdString();
}

} // namespace
