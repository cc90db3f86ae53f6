/*
 * Checks the trip of an icon file to Base64 text and back into a folder the service is given. Each
 * test uses its own temporary folder, so none sees another's files.
 */
#include "services/file_service.h"

#include "base/errors.h"
#include "support/await.h"
#include "support/temp_dir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(FileService, BytesRoundTripThroughBase64) {
    TempDir dir;
    const FileService files(dir.path() + "/documents");
    // The length is given because the bytes contain a zero, where a plain C string would end.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\xff", 10);
    const QString text = await(files.saveFileAsBase64(dir.write("icon.png", bytes)));
    EXPECT_EQ(text, "iVBORw0KGgoA/w==");
    // The 22 old bytes are longer than the 10 new ones, so leftovers would show if the file were
    // not cut.
    dir.write("documents/prod_icon.png", "old and longer content");
    const QString path = await(files.retrieveFileFromBase64(text, "prod_icon.png"));
    EXPECT_EQ(path, dir.file("documents/prod_icon.png"));
    EXPECT_EQ(dir.read("documents/prod_icon.png"), bytes);
}

TEST(FileService, EmptyFileIsEmptyText) {
    TempDir dir;
    const FileService files(dir.path());
    EXPECT_EQ(await(files.saveFileAsBase64(dir.write("empty.png", QByteArray()))), "");
    EXPECT_EQ(QFileInfo(await(files.retrieveFileFromBase64("", "dev_icon.png"))).size(), 0);
}

TEST(FileService, TextThatIsNotStrictBase64IsAFormatError) {
    TempDir dir;
    const FileService files(dir.path());
    for (const char *bad : {"abc", "ab=c", "a===", "ab\ncd==", "YWJj ZA==", "YW-j", "YWJjZA", "=AAA"}) {
        EXPECT_THROW(await(files.retrieveFileFromBase64(bad, "x.png")), FormatException) << bad;
    }
    // The text must be checked before the target file is created.
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.png")));
}

TEST(FileService, MissingFileAndEscapingNamesFail) {
    TempDir dir;
    const FileService files(dir.path());
    EXPECT_THROW(await(files.saveFileAsBase64(dir.file("missing.png"))), Exception);
    // "AA==" is valid Base64, so only the name can cause the error.
    EXPECT_THROW(await(files.retrieveFileFromBase64("AA==", "../outside.png")), RangeError);
    EXPECT_THROW(await(files.retrieveFileFromBase64("AA==", "")), RangeError);
}

} // namespace
