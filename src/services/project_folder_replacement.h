#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// Replaces a project folder with one made afresh without destroying what was
// there. The new contents are made in a new folder beside it; only once they
// exist does replace() move the old folder to the desktop's trash (where
// there is none, to "<folder>.previous-<yyyyMMdd-HHmmss>" beside it) and put
// the new one in its place. Until then the old folder is not touched.
//
// A project folder that is a symbolic link is resolved once, here: the link
// stays as it is and its target is what gets replaced.
//
// The new folder is removed when the object goes away before replace() has
// put it in place.
class ProjectFolderReplacement {
public:
    explicit ProjectFolderReplacement(const QString &folder);

    // The folder that is replaced: the project folder, or the target of the
    // link it is.
    const QString &folder() const { return m_folder; }

    // Makes the empty folder beside folder() that is to hold the new contents
    // and returns its path. Throws Exception when it cannot be made.
    QString createStaging();
    // The folder createStaging() made; empty before.
    QString staging() const;

    // Moves folder() away and the staging folder to its place, with the old
    // folder's permissions. Returns a sentence that says where the old
    // contents went, or empty text when there were none (folder() was missing
    // or empty, and is simply replaced). Throws Exception, leaving folder()
    // as it was when nothing has been moved yet, and saying where both are
    // when only the second move failed.
    QString replace();

private:
    QString moveAside() const;

    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_staging;
};
