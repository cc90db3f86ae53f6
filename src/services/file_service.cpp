#include "services/file_service.h"

#include "base/errors.h"
#include "base/on_worker_thread.h"
#include "base/user_file.h"

#include <QCoro/QCoroFuture>

#include <QDir>
#include <QSaveFile>

namespace {

bool isBase64Letter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}

}  // namespace

QByteArray FileService::decodeBase64(const QString &text) {
    if (text.size() % 4 != 0) throw FormatException(QStringLiteral("Invalid Base64 text: length is not a multiple of four."));
    qsizetype padding = 0;
    while (padding < 2 && padding < text.size() && text.at(text.size() - 1 - padding) == u'=') ++padding;
    for (qsizetype i = 0; i < text.size() - padding; ++i)
        if (!isBase64Letter(text.at(i)))
            throw FormatException(QStringLiteral("Invalid Base64 text: unexpected character at offset %1.").arg(i));
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result) throw FormatException(QStringLiteral("Invalid Base64 text."));
    return *result;
}

QCoro::Task<QString> FileService::saveFileAsBase64(QString path) const {
    QFuture<WorkerResult<QString>> reading =
        onWorkerThread([path] { return QString::fromLatin1(UserFile::read(path, maxIconBytes).toBase64()); });
    WorkerResult<QString> read = co_await reading;
    co_return std::move(read).take();
}

QCoro::Task<QString> FileService::retrieveFileFromBase64(QString base64, QString fileName) const {
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName == u"." || fileName == u"..")
        throw RangeError(QStringLiteral("Not a file name in the documents folder: %1").arg(fileName));
    const QString path = QDir(m_documentsDir).filePath(fileName);
    QFuture<WorkerResult<QString>> writing = onWorkerThread([base64 = std::move(base64), folder = m_documentsDir, path] {
        const QByteArray bytes = decodeBase64(base64);
        QDir().mkpath(folder);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw Exception(QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()));
        return path;
    });
    WorkerResult<QString> written = co_await writing;
    co_return std::move(written).take();
}
