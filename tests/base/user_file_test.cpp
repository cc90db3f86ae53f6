#include "base/errors.h"
#include "base/user_file.h"
#include "support/temp_dir.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What the user names as a file is read only when it is a regular file of a
// sane size; anything else is refused at once, with the path and the reason,
// rather than blocking (a FIFO without a writer) or filling the memory.
TEST(UserFile, ReadsOnlyRegularFilesUpToTheLimit) {
    TempDir dir;
    const QString fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.file("socket");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, native.constData(), std::size_t(native.size()));
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const QString big = dir.file("big");
    QFile sparse(big);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly) && sparse.resize(1025));
    sparse.close();

    EXPECT_EQ(UserFile::read(dir.write("small", "12345"), 1024), "12345");
    EXPECT_EQ(UserFile::read(dir.write("edge", QByteArray(1024, 'x')), 1024).size(), 1024);
    const struct {
        QString path;
        QString reason;
    } refused[] = {
        {fifo, "it is a named pipe (FIFO), not a regular file"},
        {"/dev/zero", "it is a character device, not a regular file"},
        {dir.path(), "it is a folder, not a regular file"},
        {socketPath, "No such device or address"}, // a socket cannot even be opened
        {big, "it is larger than the 1 KiB allowed"},
        {dir.file("missing"), "No such file or directory"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer took;
        took.start();
        try {
            UserFile::read(c.path, 1024);
            ADD_FAILURE() << "read";
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), "cannot read " + c.path + ": " + c.reason);
        }
        EXPECT_LT(took.elapsed(), 1000);
    }
    ::close(listening);
}

} // namespace
