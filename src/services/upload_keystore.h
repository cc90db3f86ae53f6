#pragma once

#include <QString>
#include <QStringList>

// The Android upload key of a project: <folder>/<slug>.jks and
// <folder>/android/key.properties, which names it and holds its password.
// Google Play knows an app by this key, so it must outlive every
// regeneration of the project: the set-up carries both files over into the
// new folder and makes a key only where none exists. Both files are secrets,
// readable by their owner only.
class UploadKeystore {
public:
    UploadKeystore(QString folder, QString slug);

    QString keystorePath() const;
    QString propertiesPath() const;
    bool hasKeystore() const;
    bool hasProperties() const;

    // Copies the two files, where they exist, to the same places in
    // `folder`, owner-only (SavedFile::Access::OwnerOnly); returns their
    // paths relative to the folder.
    // Throws Exception when one cannot be copied.
    QStringList carryOver(const QString &folder) const;
    // Makes both files, where they exist, readable and writable by their
    // owner only. Throws Exception.
    void protect() const;
    // The store password that key.properties holds; the slug where there is
    // no key.properties (a keystore made by hand with the slug as password).
    QString storePassword() const;

private:
    QString m_folder;
    QString m_slug;
};
