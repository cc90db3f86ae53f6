/*
 * Moves file contents to and from Base64 text, with the disk work and the conversion done on a
 * worker thread. Each worker answers with a WorkerResult, and take() in the awaiting coroutine
 * hands on its value or its error. The worker lambdas capture what they need by value, so they
 * hold no reference to the service.
 */
#include "services/file_service.h"

#include "base/base64.h"
#include "base/errors.h"
#include "base/on_worker_thread.h"
#include "base/saved_file.h"
#include "base/user_file.h"

#include <QCoro/QCoroFuture>

#include <QDir>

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
    QFuture<WorkerResult<QString>> writing =
        onWorkerThread([base64 = std::move(base64), folder = m_documentsDir, path] {
            // Decoding comes before the first disk access, so text that fails to decode leaves an
            // existing file of that name untouched.
            const std::optional<QByteArray> bytes = Base64::decode(base64, Base64::Form::Strict);
            if (!bytes)
                throw FormatException(QStringLiteral("Invalid Base64 text: not standard Base64 with its padding."));
            QDir().mkpath(folder);
            SavedFile::write(path, *bytes);
            return path;
        });
    WorkerResult<QString> written = co_await writing;
    co_return std::move(written).take();
}
