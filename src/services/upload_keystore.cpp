/*
 * Locates, copies and restricts access to a project's signing key files. The paths follow from the
 * folder and slug alone, so carryOver() finds its destinations by building a second UploadKeystore
 * for the other folder. storePassword() reads the properties file through propertyValue() and
 * unescaped(), which work on one line at a time.
 */
#include "services/upload_keystore.h"

#include "base/errors.h"
#include "base/saved_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <optional>

namespace {

const QString kProperties = QStringLiteral("android/key.properties");

// setPermissions() replaces the whole set, so group and others lose whatever access they had.
constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// A value of a Java properties file, its backslash escapes undone.
QString unescaped(QStringView value) {
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end escapes nothing and is kept.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            result.append(value[i]);
            continue;
        }
        const QChar next = value[++i];
        if (next == u'n')
            result.append(u'\n');
        else if (next == u'r')
            result.append(u'\r');
        else if (next == u't')
            result.append(u'\t');
        else if (next == u'f')
            result.append(u'\f');
        else if (next == u'u' && i + 4 < value.size()) {
            result.append(QChar(value.mid(i + 1, 4).toUShort(nullptr, 16)));
            i += 4;
        } else
            result.append(next);
    }
    return result;
}

// The value of `key` in a Java properties file (key=value or key:value lines).
std::optional<QString> propertyValue(const QString &path, const QString &key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return std::nullopt;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'!')) continue;
        // The first separator splits the line, so "storePassword=a=b" gives "a=b".
        const qsizetype separator = line.indexOf(QRegularExpression(QStringLiteral("[=:]")));
        if (separator < 0 || line.left(separator).trimmed() != key) continue;
        // Trimmed before the escapes are undone, so an escaped space at the start of the value is
        // kept.
        return unescaped(QStringView(line).mid(separator + 1).trimmed());
    }
    return std::nullopt;
}

} // namespace

UploadKeystore::UploadKeystore(QString folder, QString slug) : m_folder(std::move(folder)), m_slug(std::move(slug)) {}

QString UploadKeystore::keystorePath() const { return m_folder + u'/' + m_slug + QStringLiteral(".jks"); }

QString UploadKeystore::propertiesPath() const { return m_folder + u'/' + kProperties; }

bool UploadKeystore::hasKeystore() const { return QFileInfo(keystorePath()).isFile(); }

bool UploadKeystore::hasProperties() const { return QFileInfo(propertiesPath()).isFile(); }

QStringList UploadKeystore::carryOver(const QString &folder) const {
    const UploadKeystore target(folder, m_slug);
    QStringList carried;
    const std::pair<QString, QString> files[] = {{keystorePath(), target.keystorePath()},
                                                 {propertiesPath(), target.propertiesPath()}};
    for (const auto &[from, to] : files) {
        // A file that does not exist is no error: it is left out of the copy and of the returned
        // list.
        if (!QFileInfo::exists(from)) continue;
        QFile source(from);
        // A failure ends the loop, so a keystore already copied stays in the new folder when the
        // properties file cannot follow.
        try {
            if (!source.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(to).absolutePath()))
                throw Exception(source.errorString());
            SavedFile::write(to, source.readAll(), SavedFile::Access::OwnerOnly);
        } catch (const Exception &error) {
            throw Exception(QStringLiteral("Cannot keep the upload key: %1 cannot be copied to the new project "
                                           "folder (%2). The project folder is left as it was.")
                                .arg(from, error.message()));
        }
        carried << QDir(folder).relativeFilePath(to);
    }
    return carried;
}

void UploadKeystore::protect() const {
    for (const QString &path : {keystorePath(), propertiesPath()})
        if (QFileInfo::exists(path) && !QFile::setPermissions(path, kOwnerOnly))
            throw Exception(QStringLiteral("Cannot make %1 readable by you only").arg(path));
}

QString UploadKeystore::storePassword() const {
    // The slug also stands in when the file cannot be opened or has no storePassword line; an
    // empty value is returned as it is.
    return propertyValue(propertiesPath(), QStringLiteral("storePassword")).value_or(m_slug);
}
