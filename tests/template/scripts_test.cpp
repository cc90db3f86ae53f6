// The packaged set-up scripts, run for real on fresh clones of the template.
#include "template_clone.h"

#include "packaged_scripts.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Runs each set-up script in a throwaway TemplateClone and then inspects its exit code, its output
// and the files it left. The helpers undo the escaping of property lists, Android resources and
// Dart strings, so that a test can compare what a platform would read with the name it passed in.
// They return a marker such as <missing> where the value cannot be read, which then shows up in
// the failed comparison. A script that succeeds is expected to remove itself from the clone, and
// one that fails stays. These three constants are the names the template carries before it is
// renamed.
const QString kOldBundleId = QStringLiteral("com.example.pendrelapp");
const QString kOldPackage = QStringLiteral("pendrel_app");
const QString kOldName = QStringLiteral("Pendrel App");

// The value after <key>key</key> in a property list, as a plist reader sees it.
QString plistValue(const QString &xml, const QString &key) {
    QXmlStreamReader reader(xml);
    // True while the last key seen is the wanted one. Every further key sets it anew, so a string
    // is matched to the key before it.
    bool next = false;
    // readNextStartElement also returns false at an end tag, for example at the end of a nested
    // dict. The second condition keeps the loop going there, and the check below skips that token.
    // Malformed XML makes atEnd true, so the loop ends and the result is <missing>.
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (!reader.isStartElement()) continue;
        if (reader.name() == QLatin1String("key")) {
            // readElementText moves the reader past the closing tag, so the next start element is
            // the value.
            next = reader.readElementText() == key;
        } else if (next && reader.name() == QLatin1String("string")) {
            return reader.readElementText();
        }
    }
    return QStringLiteral("<missing>");
}

// The app name as Android reads strings.xml: the XML text, then the
// resource escapes inside its double quotes.
QString androidAppName(const QString &xml) {
    QXmlStreamReader reader(xml);
    // Without a string element this marker fails the quote check below and comes back as
    // <unquoted><missing>. With several string elements the last one counts.
    QString text = QStringLiteral("<missing>");
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("string"))
            text = reader.readElementText();
    // Android collapses runs of white space in an unquoted resource, so a name like "  spaced  out
    // " survives only inside double quotes.
    if (!text.startsWith(u'"') || !text.endsWith(u'"')) return QStringLiteral("<unquoted>") + text;
    QString value;
    // The bounds leave out the first and last character, which are the enclosing quotes.
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size() - 1) {
            // Steps onto the character after the backslash. An n becomes a line break and a t a
            // tab; any other character stands for itself, so Bob\'s reads as Bob's.
            c = text[++i];
            c = c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else if (c == u'"') {
            // A bare quote inside the text would end the quoted part for Android, so it must have
            // been escaped.
            return QStringLiteral("<unescaped quote>");
        }
        value.append(c);
    }
    return value;
}

// The value of `const String appDisplayName = '...';`, unescaped as Dart does.
QString dartDisplayName(const QString &source) {
    // The opening quote is part of the searched text, so scanning starts at the first character of
    // the name.
    const QString start = QStringLiteral("const String appDisplayName = '");
    const qsizetype from = source.indexOf(start);
    if (from < 0) return QStringLiteral("<missing>");
    QString value;
    for (qsizetype i = from + start.size(); i < source.size(); ++i) {
        QChar c = source[i];
        // An unescaped quote ends the literal. Only a semicolon and a line break may follow it, so
        // a name that closes the string early is reported as <bad end>.
        if (c == u'\'') return source.mid(i, 3) == QLatin1String("';\n") ? value : QStringLiteral("<bad end>");
        // A single-quoted Dart string cannot span lines, and a bare dollar sign starts an
        // interpolation. "$(touch pwned)" therefore has to be stored with a backslash before the
        // dollar sign.
        if (c == u'\n' || c == u'$') return QStringLiteral("<raw special character>");
        if (c == u'\\') {
            // Takes the escaped character, so that an escaped quote or dollar sign never reaches
            // the two checks above.
            c = source[++i];
            c = c == u'n' ? QChar(u'\n') : c == u'r' ? QChar(u'\r') : c;
        }
        value.append(c);
    }
    return QStringLiteral("<unterminated>");
}

// A failure is recorded but does not end the calling test. Where the grammar check cannot run, the
// caller's other checks still count.
void expectDartParses(const QStringList &files) {
    const ProcessResult check = checkDartGrammar(files);
    if (check.exitCode == 77) return; // reported by the grammar test itself
    EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
}

// Returns the output, not the exit code, because callers look for the entry type on success and
// for the refusal text when they pass a wrong password.
QString keytoolList(const TemplateClone &clone, const QString &keystore, const QString &alias,
                    const QString &password) {
    return clone
        .run(QStringLiteral("keytool"),
             {QStringLiteral("-list"), QStringLiteral("-v"), QStringLiteral("-keystore"), keystore,
              QStringLiteral("-alias"), alias, QStringLiteral("-storepass"), password})
        .output;
}

} // namespace

// Traces the three arguments to their places. The package name goes to pubspec.yaml and
// CFBundleName, the bundle identifier to Gradle, Kotlin and the xcconfig files, and the display
// name to strings.xml, CFBundleDisplayName and the Dart constant.
TEST(RenameScript, GivesEveryPlatformTheNewNamesAndLeavesNoOldOnes) {
    TemplateClone clone;
    const ProcessResult r =
        clone.runScript(QStringLiteral("rename.sh"),
                        {QStringLiteral("my_shop"), QStringLiteral("com.acme.shop"), QStringLiteral("My Shop")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();

    // The line break belongs to the match, as otherwise a longer name such as my_shop_app would
    // pass too.
    EXPECT_TRUE(clone.read(QStringLiteral("pubspec.yaml")).startsWith(QLatin1String("name: my_shop\n")));
    const QString gradle = clone.read(QStringLiteral("android/app/build.gradle"));
    EXPECT_TRUE(gradle.contains(QLatin1String("    namespace \"com.acme.shop\"\n")));
    EXPECT_TRUE(gradle.contains(QLatin1String("        applicationId \"com.acme.shop\"\n")));
    // Gradle appends this suffix to the applicationId, which gives com.acme.shop.dev for the dev
    // flavour. On iOS the same identifier is written out in full in dev.xcconfig.
    EXPECT_TRUE(gradle.contains(QLatin1String("applicationIdSuffix \".dev\"")));
    EXPECT_TRUE(clone.read(QStringLiteral("android/app/src/main/kotlin/MainActivity.kt"))
                    .startsWith(QLatin1String("package com.acme.shop\n")));
    EXPECT_EQ(androidAppName(clone.read(QStringLiteral("android/app/src/main/res/values/strings.xml"))),
              QStringLiteral("My Shop"));
    EXPECT_TRUE(clone.read(QStringLiteral("ios/Flutter/dev.xcconfig"))
                    .contains(QLatin1String("\nPRODUCT_BUNDLE_IDENTIFIER = com.acme.shop.dev\n")));
    // The closing line break tells this apart from the dev identifier, which begins with the same
    // text.
    EXPECT_TRUE(clone.read(QStringLiteral("ios/Flutter/prod.xcconfig"))
                    .contains(QLatin1String("\nPRODUCT_BUNDLE_IDENTIFIER = com.acme.shop\n")));
    const QString plist = clone.read(QStringLiteral("ios/Runner/Info.plist"));
    EXPECT_EQ(plistValue(plist, QStringLiteral("CFBundleDisplayName")), QStringLiteral("My Shop"));
    // CFBundleName takes the package name, unlike CFBundleDisplayName above.
    EXPECT_EQ(plistValue(plist, QStringLiteral("CFBundleName")), QStringLiteral("my_shop"));
    EXPECT_EQ(dartDisplayName(clone.read(QStringLiteral("lib/app_identity.dart"))), QStringLiteral("My Shop"));

    // Searches all of the clone for each old name, which also finds places that the checks above
    // do not list.
    for (const QString &old : {kOldBundleId, kOldPackage, kOldName}) {
        QStringList left = clone.filesContaining(old);
        // The README may go on mentioning the template's names.
        left.removeAll(QStringLiteral("README.md"));
        EXPECT_TRUE(left.isEmpty()) << old.toStdString() << " remains in " << left.join(u' ').toStdString();
    }
}

TEST(RenameScript, AdjustsPackageNamesThatDartDoesNotAllow) {
    // A Dart package name must be a valid identifier and no reserved word. A leading digit gets a
    // prefix, "3d_printer" becoming "app_3d_printer", and a reserved word gets a suffix, "class"
    // becoming "class_app". The last case shows that a valid name stays as it is.
    const struct {
        const char *slug, *package;
    } cases[] = {{"3d_printer", "app_3d_printer"}, {"class", "class_app"}, {"shop_2", "shop_2"}};
    for (const auto &c : cases) {
        // Each case needs its own clone, because a rename replaces the template's names and the
        // next one would not find them.
        TemplateClone clone;
        const ProcessResult r =
            clone.runScript(QStringLiteral("rename.sh"),
                            {QString::fromUtf8(c.slug), QStringLiteral("com.acme.shop"), QStringLiteral("Shop")});
        ASSERT_EQ(r.exitCode, 0) << c.slug << ": " << r.output.toStdString();
        EXPECT_TRUE(clone.read(QStringLiteral("pubspec.yaml"))
                        .startsWith(QStringLiteral("name: %1\n").arg(QString::fromUtf8(c.package))))
            << c.slug;
    }
}

TEST(RenameScript, RefusesInvalidBundleIdsAndPackageNamesWithoutChangingAnything) {
    // The first eleven cases break the bundle identifier and keep a valid package name; the last
    // two do the reverse. Both the hyphen and the underscore are refused because one identifier
    // serves both platforms: Android does not allow the hyphen and iOS does not allow the
    // underscore.
    const struct {
        const char *slug, *bundleId, *message;
    } cases[] = {
        {"shop", "com", "not a valid bundle identifier"},
        {"shop", "com.example.", "not a valid bundle identifier"},
        {"shop", ".com.example", "not a valid bundle identifier"},
        {"shop", "com..example", "not a valid bundle identifier"},
        {"shop", "com.1example", "not a valid bundle identifier"},
        {"shop", "com.exa-mple", "not a valid bundle identifier"},
        {"shop", "com.exa_mple", "not a valid bundle identifier"},
        {"shop", "com.example app", "not a valid bundle identifier"},
        {"shop", "com.example;touch pwned", "not a valid bundle identifier"},
        {"shop", "com.ex\nample", "not a valid bundle identifier"},
        {"shop", "", "not a valid bundle identifier"},
        {"", "com.acme.shop", "package name is empty"},
        {"My Shop", "com.acme.shop", "not a valid package name"},
    };
    for (const auto &c : cases) {
        TemplateClone clone;
        // The listed paths start with app/, the clone's own directory.
        const QStringList before = clone.allFiles();
        // The file list shows only added or deleted files, so the text of one file that a rename
        // edits is kept as well.
        const QString gradle = clone.read(QStringLiteral("android/app/build.gradle"));
        const ProcessResult r =
            clone.runScript(QStringLiteral("rename.sh"),
                            {QString::fromUtf8(c.slug), QString::fromUtf8(c.bundleId), QStringLiteral("Shop")});
        EXPECT_NE(r.exitCode, 0) << c.bundleId;
        // The message has to match too, so that a run failing for some other reason does not count
        // as a refusal.
        EXPECT_TRUE(r.output.contains(QLatin1String(c.message))) << c.bundleId << ": " << r.output.toStdString();
        EXPECT_EQ(clone.read(QStringLiteral("android/app/build.gradle")), gradle) << c.bundleId;
        QStringList after = clone.allFiles();
        after.removeAll(QStringLiteral("app/rename.sh")); // a failed script stays, as in the pipeline
        EXPECT_EQ(after, before) << c.bundleId;
    }
}

// Names that a shell, sed, XML or Dart would take for syntax.
TEST(RenameScript, WritesHostileDisplayNamesLiterallyAndRunsNothing) {
    // Each name is harmful in some place it passes through: quotes end strings, $(...) and
    // backticks run commands, & and < are XML markup, | and / can end a sed expression, a leading
    // @ is a resource reference on Android, and -n is an option to echo. "Two\nLines" holds a real
    // line break, while the "\\n" in the "50%" name is a backslash and an n that must not turn
    // into one.
    const char *const names[] = {
        "Bob's \"Quoted\" App",
        "$(touch pwned)",
        "`touch pwned`",
        "Two\nLines",
        "Back\\slash & <Tags> | sed s/a/b/ ; touch pwned",
        "50% ${PATH} $HOME \\n",
        "@start",
        "-n",
        "  spaced  out  ",
        "Café ☕",
    };
    for (const char *raw : names) {
        // The last name has characters outside ASCII, so the bytes are decoded as UTF-8.
        const QString name = QString::fromUtf8(raw);
        TemplateClone clone;
        const QStringList before = clone.allFiles();
        const ProcessResult r = clone.runScript(
            QStringLiteral("rename.sh"), {QStringLiteral("hostile_app"), QStringLiteral("com.acme.hostile"), name});
        ASSERT_EQ(r.exitCode, 0) << raw << ": " << r.output.toStdString();
        // A command run by accident would leave a file called pwned. The lists are equal only if
        // rename.sh has also removed itself.
        EXPECT_EQ(clone.allFiles(), before) << raw; // no stray file, nothing run
        // The three readers undo three different escapings, and each must arrive at exactly the
        // name passed in.
        EXPECT_EQ(
            plistValue(clone.read(QStringLiteral("ios/Runner/Info.plist")), QStringLiteral("CFBundleDisplayName")),
            name)
            << raw;
        EXPECT_EQ(androidAppName(clone.read(QStringLiteral("android/app/src/main/res/values/strings.xml"))), name)
            << raw;
        EXPECT_EQ(dartDisplayName(clone.read(QStringLiteral("lib/app_identity.dart"))), name) << raw;
        // dartDisplayName looks at a single declaration; the grammar check covers the rest of the
        // file.
        expectDartParses({clone.file(QStringLiteral("lib/app_identity.dart"))});
    }
}

// The value of `key` in key.properties.
QString property(const QString &properties, const QString &key) {
    // The equals sign is part of the prefix, so a key does not match a longer one that begins with
    // it. The rest of the line is the value, including any further equals signs.
    for (const QString &line : properties.split(u'\n'))
        if (line.startsWith(key + u'=')) return line.mid(key.size() + 1);
    return QStringLiteral("<missing>");
}

// A short name ("shop") is fine: the password does not come from it.
TEST(GenerateKeystoreScript, MakesAKeystoreWithARandomPasswordThatOnlyItsOwnerCanRead) {
    // Filled by two runs with the same arguments. A password derived from the name would come out
    // the same both times.
    QStringList passwords;
    for (int run = 0; run < 2; ++run) {
        TemplateClone clone;
        // A keytool in front of the real one that notes its command line.
        const QString bin = clone.parent() + QStringLiteral("/bin");
        clone.write(QStringLiteral("../bin/keytool"),
                    QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/keytool.args'\nexec '%2' \"$@\"\n")
                        .arg(clone.parent(), QStandardPaths::findExecutable(QStringLiteral("keytool"))));
        ASSERT_EQ(clone.run(QStringLiteral("chmod"), {QStringLiteral("+x"), bin + QStringLiteral("/keytool")}).exitCode,
                  0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
        const QString slug = QStringLiteral("shop");
        const ProcessResult r =
            clone.runScript(QStringLiteral("generate_keystore.sh"), {slug, slug, clone.path()}, env);
        ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
        ASSERT_TRUE(clone.exists(QStringLiteral("shop.jks")));

        const QString properties = clone.read(QStringLiteral("android/key.properties"));
        const QString password = property(properties, QStringLiteral("storePassword"));
        // The name "shop" has four characters and the marker <missing> nine, so neither can pass
        // for the password.
        EXPECT_GE(password.size(), 20) << properties.toStdString();
        // A PKCS12 keystore made by keytool does not support a key password that differs from the
        // store's.
        EXPECT_EQ(property(properties, QStringLiteral("keyPassword")), password);
        // Only the file name is stored, with no path from the machine that ran the script.
        EXPECT_EQ(property(properties, QStringLiteral("storeFile")), QStringLiteral("shop.jks"));
        EXPECT_EQ(property(properties, QStringLiteral("keyAlias")), slug);
        passwords << password;

        // Opening the keystore with the password read from key.properties proves that the two
        // belong together.
        const QString listing = keytoolList(clone, clone.file(QStringLiteral("shop.jks")), slug, password);
        EXPECT_TRUE(listing.contains(QLatin1String("Alias name: shop"))) << listing.toStdString();
        EXPECT_TRUE(listing.contains(QLatin1String("PrivateKeyEntry")));
        // The counter-check: the name does not open the keystore, so the listing above really
        // depended on the password.
        EXPECT_TRUE(keytoolList(clone, clone.file(QStringLiteral("shop.jks")), slug, slug)
                        .contains(QLatin1String("password was incorrect")));

        // Never on a command line, never in the output.
        QFile args(clone.parent() + QStringLiteral("/keytool.args"));
        ASSERT_TRUE(args.open(QIODevice::ReadOnly));
        EXPECT_FALSE(QString::fromUtf8(args.readAll()).contains(password));
        EXPECT_FALSE(r.output.contains(password));
        // Qt keeps permissions as hexadecimal digits, with the group in 0x0070 and others in
        // 0x0007. Mode 0600 reads as 0x6600 and gives 0 under the mask, while 0644 would leave
        // 0x0044.
        for (const char *file : {"shop.jks", "android/key.properties"})
            EXPECT_EQ(QFileInfo(clone.file(QString::fromLatin1(file))).permissions().toInt() & 0x0077, 0) << file;
    }
    EXPECT_NE(passwords[0], passwords[1]);
}

TEST(GenerateKeystoreScript, TakesHostileNamesLiterally) {
    TemplateClone clone;
    // The quote, the $(...) and the backticks go into a file name, a key alias and a properties
    // file, and all must keep them as plain text.
    const QString name = QStringLiteral("it's $(touch pwned) `touch pwned`");
    const QStringList before = clone.allFiles();
    const ProcessResult r = clone.runScript(QStringLiteral("generate_keystore.sh"), {name, name, clone.path()});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Exactly two files may be added. A pwned file from an executed substitution would make the
    // lists differ.
    QStringList expected = before;
    expected << QStringLiteral("app/") + name + QStringLiteral(".jks") << QStringLiteral("app/android/key.properties");
    // The two additions stand at the end, while the comparison depends on order, so the list is
    // sorted to match the listing.
    expected.sort();
    EXPECT_EQ(clone.allFiles(), expected);
    const QString password =
        property(clone.read(QStringLiteral("android/key.properties")), QStringLiteral("storePassword"));
    // Finding the entry under the full name shows that the alias was not cut or altered on the way
    // to keytool.
    EXPECT_TRUE(keytoolList(clone, clone.file(name + QStringLiteral(".jks")), name, password)
                    .contains(QLatin1String("PrivateKeyEntry")));
}

TEST(GenerateKeystoreScript, FailsClearlyWhereKeytoolCannot) {
    // The flag puts a file where the keystore would go before the script runs. The second name
    // contains a slash and would place the keystore outside the clone.
    const struct {
        const char *name, *message;
        bool existing;
    } cases[] = {
        {"my_shop_app", "already exists", true},
        {"../escape", "cannot name a keystore file", false},
    };
    for (const auto &c : cases) {
        TemplateClone clone;
        const QString name = QString::fromUtf8(c.name);
        // An app's signing key cannot be made again, so an existing keystore must never be
        // overwritten. The text serves to show that the file was left alone.
        if (c.existing) clone.write(name + QStringLiteral(".jks"), QStringLiteral("keep me"));
        const ProcessResult r = clone.runScript(QStringLiteral("generate_keystore.sh"), {name, name, clone.path()});
        EXPECT_NE(r.exitCode, 0) << c.name;
        EXPECT_TRUE(r.output.contains(QLatin1String(c.message))) << c.name << ": " << r.output.toStdString();
        // A key.properties written despite the failure would hold a password that opens no
        // keystore.
        EXPECT_FALSE(clone.exists(QStringLiteral("android/key.properties"))) << c.name;
        if (c.existing) {
            EXPECT_EQ(clone.read(name + QStringLiteral(".jks")), QStringLiteral("keep me"));
        }
    }
}

TEST(SetupGoogleLoginScript, WritesEachFlavoursClientIdAndLeavesAnEmptyOneUnconfigured) {
    TemplateClone clone;
    // Only the dev flavour gets this file. Its value ends in 123-ios while the web client ID
    // passed below is 123-web, so the test can tell which source the script used.
    clone.write(
        QStringLiteral("ios/config/dev/GoogleService-Info.plist"),
        QStringLiteral("<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "\t<key>REVERSED_CLIENT_ID</key>\n\t<string>com.googleusercontent.apps.123-ios</string>\n"
                       "</dict>\n</plist>\n"));
    // The null QString still reaches the script as an empty argument. That means "not configured",
    // unlike a missing --prod, which is refused.
    const ProcessResult r =
        clone.runScript(QStringLiteral("setup_google_login.sh"),
                        {QStringLiteral("--dev"), QStringLiteral("123-web.apps.googleusercontent.com"),
                         QStringLiteral("--prod"), QString()});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(
        clone.read(QStringLiteral("lib/config/google_sign_in_dev.dart"))
            .contains(QLatin1String("const String? googleServerClientId = '123-web.apps.googleusercontent.com';\n")));
    // An empty ID becomes the Dart value null, not an empty string.
    EXPECT_TRUE(clone.read(QStringLiteral("lib/config/google_sign_in_prod.dart"))
                    .contains(QLatin1String("const String? googleServerClientId = null;\n")));
    // The gap is reported in the output even though the run succeeds.
    EXPECT_TRUE(r.output.contains(QLatin1String("Google sign-in for prod is not configured")))
        << r.output.toStdString();
    // The reversed ID comes from the property list, not from the web client ID on the command
    // line.
    EXPECT_TRUE(clone.read(QStringLiteral("ios/Flutter/dev.xcconfig"))
                    .contains(QLatin1String("\nGOOGLE_REVERSED_CLIENT_ID = com.googleusercontent.apps.123-ios\n")));
    expectDartParses(clone.dartFiles());
}

TEST(SetupGoogleLoginScript, RefusesBadArgumentsWithoutChangingAnything) {
    // In order: a quote that would close the Dart string, a line break, a missing --prod, an
    // unknown option, and an option without its value.
    const QList<QStringList> cases = {
        {QStringLiteral("--dev"), QStringLiteral("abc'; touch pwned; '"), QStringLiteral("--prod"), QString()},
        {QStringLiteral("--dev"), QStringLiteral("a\nb"), QStringLiteral("--prod"), QString()},
        {QStringLiteral("--dev"), QStringLiteral("id")},
        {QStringLiteral("--dev"), QStringLiteral("id"), QStringLiteral("--stage"), QStringLiteral("id")},
        {QStringLiteral("--dev")},
    };
    for (const QStringList &args : cases) {
        TemplateClone clone;
        const QString dev = clone.read(QStringLiteral("lib/config/google_sign_in_dev.dart"));
        const ProcessResult r = clone.runScript(QStringLiteral("setup_google_login.sh"), args);
        EXPECT_NE(r.exitCode, 0) << args.join(u' ').toStdString();
        // The refusal carries the script's name and comes before any other output.
        EXPECT_TRUE(r.output.startsWith(QLatin1String("setup_google_login.sh: "))) << r.output.toStdString();
        // In the third case --dev is complete and only --prod is missing. The arguments must
        // therefore all be checked before the first file is written.
        EXPECT_EQ(clone.read(QStringLiteral("lib/config/google_sign_in_dev.dart")), dev);
        EXPECT_FALSE(clone.exists(QStringLiteral("pwned")));
    }
}

// All four IDs differ, so one written to the wrong flavour or platform would be noticed. The prod
// values do not have the form of the dev ones and are accepted all the same.
TEST(SetupAdmobCredentialsScript, WritesEachIdForItsFlavourAndPlatform) {
    TemplateClone clone;
    const ProcessResult r =
        clone.runScript(QStringLiteral("setup_admob_credentials.sh"),
                        {QStringLiteral("--dev-android"), QStringLiteral("ca-app-pub-1111111111111111~1000000001"),
                         QStringLiteral("--dev-ios"), QStringLiteral("ca-app-pub-1111111111111111~1000000002"),
                         QStringLiteral("--prod-android"), QStringLiteral("admob-android-id-prod"),
                         QStringLiteral("--prod-ios"), QStringLiteral("admob-ios-id-prod")});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Android reads its ID from a properties file for each flavour, iOS from the flavour's
    // xcconfig.
    EXPECT_TRUE(clone.read(QStringLiteral("android/app/src/dev/ads.properties"))
                    .contains(QLatin1String("\nadmobAppId=ca-app-pub-1111111111111111~1000000001\n")));
    EXPECT_TRUE(clone.read(QStringLiteral("android/app/src/prod/ads.properties"))
                    .contains(QLatin1String("\nadmobAppId=admob-android-id-prod\n")));
    EXPECT_TRUE(
        clone.read(QStringLiteral("ios/Flutter/dev.xcconfig"))
            .contains(QLatin1String("\nGAD_APPLICATION_IDENTIFIER = ca-app-pub-1111111111111111~1000000002\n")));
    EXPECT_TRUE(clone.read(QStringLiteral("ios/Flutter/prod.xcconfig"))
                    .contains(QLatin1String("\nGAD_APPLICATION_IDENTIFIER = admob-ios-id-prod\n")));
}

TEST(SetupAdmobCredentialsScript, RefusesBadIdsAndProjectsWithoutAds) {
    TemplateClone clone;
    // Options stand at even positions and their values at odd ones; the changes below rely on
    // this.
    const QStringList good = {
        QStringLiteral("--dev-android"),  QStringLiteral("a"), QStringLiteral("--dev-ios"),  QStringLiteral("b"),
        QStringLiteral("--prod-android"), QStringLiteral("c"), QStringLiteral("--prod-ios"), QStringLiteral("d")};
    QStringList hostile = good;
    // Position 3 is the value of --dev-ios. Written as it is, it would end its line after the x
    // and add a second setting to the xcconfig.
    hostile[3] = QStringLiteral("x\nGAD_APPLICATION_IDENTIFIER = $(touch pwned)");
    // The first six entries leave out --prod-ios and its value.
    QStringList missing = good.mid(0, 6);

    for (const QStringList &args : {hostile, missing}) {
        // Read anew in each round, because both runs share one clone and each must leave the file
        // as it found it.
        const QString xcconfig = clone.read(QStringLiteral("ios/Flutter/dev.xcconfig"));
        const ProcessResult r = clone.runScript(QStringLiteral("setup_admob_credentials.sh"), args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(clone.read(QStringLiteral("ios/Flutter/dev.xcconfig")), xcconfig);
    }
    // This comes last because it takes the ads out of the clone for good. The arguments that
    // follow are valid, so the refusal can only come from the state of the project.
    ASSERT_EQ(clone.runScript(QStringLiteral("remove_ads.sh"), {}).exitCode, 0);
    const ProcessResult r = clone.runScript(QStringLiteral("setup_admob_credentials.sh"), good);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QLatin1String("were the ads removed"))) << r.output.toStdString();
}

TEST(RemoveAdsScript, LeavesNoAdsDependencyCodeOrPlatformEntry) {
    TemplateClone clone;
    const ProcessResult r = clone.runScript(QStringLiteral("remove_ads.sh"), {});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Covers the Dart dependency and code, the iOS and Android entries, and the begin and end
    // markers around the ads blocks, which must go along with their contents.
    for (const char *trace :
         {"google_mobile_ads", "AdsBanner", "MobileAds", "ads_banner", "GADApplicationIdentifier",
          "GAD_APPLICATION_IDENTIFIER", "com.google.android.gms.ads", "admobAppId", "begin ads", "end ads"}) {
        QStringList left = clone.filesContaining(QString::fromUtf8(trace));
        left.removeAll(QStringLiteral("README.md"));
        EXPECT_TRUE(left.isEmpty()) << trace << " remains in " << left.join(u' ').toStdString();
    }
    EXPECT_FALSE(clone.exists(QStringLiteral("lib/ads")));
    EXPECT_FALSE(clone.exists(QStringLiteral("android/app/src/dev/ads.properties")));
    // What the app needs besides the ads is still there.
    const QString home = clone.read(QStringLiteral("lib/home_screen.dart"));
    EXPECT_TRUE(home.contains(QLatin1String("import 'auth/google_auth.dart';")));
    // The closing brackets of the widget must survive the cut. A removal that took one too many or
    // too few would break this ending.
    EXPECT_TRUE(home.contains(QLatin1String("      ),\n    );\n  }\n}")));
    // A neighbouring dependency that must not go with the ads one.
    EXPECT_TRUE(clone.read(QStringLiteral("pubspec.yaml")).contains(QLatin1String("  google_sign_in: ")));
    // Reads the file to its end, since plistValue stops at the key it looks for and would miss
    // damage after it.
    QXmlStreamReader plist(clone.read(QStringLiteral("ios/Runner/Info.plist")));
    while (!plist.atEnd()) plist.readNext();
    EXPECT_FALSE(plist.hasError()) << plist.errorString().toStdString();
    // No rename has run in this clone, so the template's own name is still expected.
    EXPECT_EQ(plistValue(clone.read(QStringLiteral("ios/Runner/Info.plist")), QStringLiteral("CFBundleDisplayName")),
              kOldName);
    // Catches imports and uses left half removed anywhere in the Dart code.
    expectDartParses(clone.dartFiles());

    // Running it again finds nothing left to remove and says so by succeeding.
    EXPECT_EQ(clone.runScript(QStringLiteral("remove_ads.sh"), {}).exitCode, 0);
}

TEST(CleanScript, GeneratesTheSchemesWithXcodegenAndFailsWithTheInstallHintWithoutIt) {
    TemplateClone clone;
    // The clone does not bring this file along, so it is put in place before clean.sh runs.
    clone.write(QStringLiteral("ios/project.yml"), packagedScript(QStringLiteral("project.yml")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString bin = clone.parent() + QStringLiteral("/bin");
    env.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));

    ProcessResult r = clone.runScript(QStringLiteral("clean.sh"), {}, env);
    EXPECT_NE(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String("brew install xcodegen"))) << r.output.toStdString();

    // A stand-in xcodegen that writes both schemes, and one that writes nothing.
    const auto installXcodegen = [&](const QString &body) {
        clone.write(QStringLiteral("../bin/xcodegen"), QStringLiteral("#!/bin/sh\n") + body);
        // ASSERT_EQ leaves only the lambda on failure, not the test.
        ASSERT_EQ(
            clone.run(QStringLiteral("chmod"), {QStringLiteral("+x"), bin + QStringLiteral("/xcodegen")}).exitCode, 0);
    };
    const QString projectYml = clone.read(QStringLiteral("ios/project.yml"));
    EXPECT_TRUE(projectYml.contains(QLatin1String("\nschemes:\n  dev:\n")));
    EXPECT_TRUE(projectYml.contains(QLatin1String("\n  prod:\n")));
    // It accepts generate as its only argument. Its paths are relative, so the schemes appear
    // under ios only if clean.sh calls it from that directory.
    installXcodegen(QStringLiteral("[ \"$*\" = generate ] || exit 2\n"
                                   "mkdir -p Runner.xcodeproj/xcshareddata/xcschemes\n"
                                   "touch Runner.xcodeproj/xcshareddata/xcschemes/dev.xcscheme "
                                   "Runner.xcodeproj/xcshareddata/xcschemes/prod.xcscheme\n"));
    r = clone.runScript(QStringLiteral("clean.sh"), {}, env);
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(clone.exists(QStringLiteral("ios/Runner.xcodeproj/xcshareddata/xcschemes/dev.xcscheme")));
    EXPECT_TRUE(clone.exists(QStringLiteral("ios/Runner.xcodeproj/xcshareddata/xcschemes/prod.xcscheme")));

    // Success without any result: clean.sh has to look for the schemes and not rely on the exit
    // code. Those of the previous run were in this clone, so the expected message also shows that
    // old ones do not count.
    installXcodegen(QStringLiteral("exit 0\n"));
    r = clone.runScript(QStringLiteral("clean.sh"), {}, env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.output.contains(QLatin1String("did not produce the dev scheme"))) << r.output.toStdString();
}

// The scripts in the pipeline's order off macOS (no XcodeGen there), with ads
// switched on: both flavours end up configured side by side.
TEST(SetUpScripts, TogetherConfigureBothFlavours) {
    // All steps share this clone, so each one works on files the earlier ones have changed.
    TemplateClone clone;
    clone.write(QStringLiteral("ios/project.yml"), packagedScript(QStringLiteral("project.yml")));
    const QString slug = QStringLiteral("corner_cafe");
    // The values contain the name of their flavour, which lets the loop at the end build the
    // expected text for dev and prod from one pattern.
    const QList<std::pair<QString, QStringList>> steps = {
        {QStringLiteral("rename.sh"), {slug, QStringLiteral("com.corner.cafe"), QStringLiteral("Corner Café")}},
        {QStringLiteral("generate_keystore.sh"), {slug, slug, clone.path()}},
        {QStringLiteral("setup_google_login.sh"),
         {QStringLiteral("--dev"), QStringLiteral("1-dev.apps.googleusercontent.com"), QStringLiteral("--prod"),
          QStringLiteral("1-prod.apps.googleusercontent.com")}},
        {QStringLiteral("setup_admob_credentials.sh"),
         {QStringLiteral("--dev-android"), QStringLiteral("dev-android"), QStringLiteral("--dev-ios"),
          QStringLiteral("dev-ios"), QStringLiteral("--prod-android"), QStringLiteral("prod-android"),
          QStringLiteral("--prod-ios"), QStringLiteral("prod-ios")}},
    };
    for (const auto &[script, args] : steps) {
        const ProcessResult r = clone.runScript(script, args);
        // Stops at the first failure, as the later steps would run on a half-configured project.
        ASSERT_EQ(r.exitCode, 0) << script.toStdString() << ": " << r.output.toStdString();
        // A script that succeeded has removed itself from the clone.
        EXPECT_FALSE(clone.exists(script)) << script.toStdString();
    }
    for (const QString &flavor : {QStringLiteral("dev"), QStringLiteral("prod")}) {
        const QString xcconfig = clone.read(QStringLiteral("ios/Flutter/%1.xcconfig").arg(flavor));
        // Only dev has a suffix: the identifiers are com.corner.cafe.dev and com.corner.cafe. With
        // the line break in the pattern, the dev one cannot pass for prod.
        const QString suffix = flavor == QLatin1String("dev") ? QStringLiteral(".dev") : QString();
        EXPECT_TRUE(xcconfig.contains(QStringLiteral("\nPRODUCT_BUNDLE_IDENTIFIER = com.corner.cafe%1\n").arg(suffix)))
            << xcconfig.toStdString();
        // For dev this looks for dev-ios, for prod for prod-ios, so values swapped between the
        // flavours fail.
        EXPECT_TRUE(xcconfig.contains(QStringLiteral("\nGAD_APPLICATION_IDENTIFIER = %1-ios\n").arg(flavor)));
        EXPECT_TRUE(clone.read(QStringLiteral("android/app/src/%1/ads.properties").arg(flavor))
                        .contains(QStringLiteral("\nadmobAppId=%1-android\n").arg(flavor)));
        EXPECT_TRUE(clone.read(QStringLiteral("lib/config/google_sign_in_%1.dart").arg(flavor))
                        .contains(QStringLiteral("'1-%1.apps.googleusercontent.com'").arg(flavor)));
    }
    // The keystore was made in the second step and must outlast the ones after it.
    EXPECT_TRUE(clone.exists(QStringLiteral("corner_cafe.jks")));
    EXPECT_TRUE(clone.exists(QStringLiteral("ios/project.yml")));
    // The icon sources are among the files the pipeline relies on, so none of the steps may delete
    // them.
    EXPECT_TRUE(clone.exists(QStringLiteral("assets/launcher_icons")));
    expectDartParses(clone.dartFiles());
}
