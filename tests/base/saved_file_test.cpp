#include "base/saved_file.h"

#include "base/errors.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(SavedFile, ReplacesTheFileAndAnOwnerOnlyOneIsNeverReadableByOthers) {
    TempDir dir;
    const QString path = dir.write("secret.env", "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    SavedFile::write(path, "new", SavedFile::Access::OwnerOnly);
    EXPECT_EQ(dir.read("secret.env"), "new");
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(SavedFile, AFailedWriteNamesThePathAndLeavesNothingBehind) {
    TempDir dir;
    const QString path = dir.file("missing-folder/out.txt");
    try {
        SavedFile::write(path, "bytes");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Cannot write %1: ").arg(path))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
