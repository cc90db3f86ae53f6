#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Turns picked image files into the Base64 text kept in a Project's icons,
// and such text back into files in the documents folder.
class FileService {
public:
    // documentsDir: the user's application documents folder (Settings::documentsDir).
    explicit FileService(QString documentsDir) : m_documentsDir(std::move(documentsDir)) {}

    // The largest icon file read; the record keeps it as text.
    static constexpr qint64 maxIconBytes = 16 << 20;

    // Both read or write on a worker thread.
    // All bytes of the file as Base64 (standard alphabet, padded, no line
    // breaks). Throws Exception with the reason when the file cannot be read,
    // is not a regular file or is larger than maxIconBytes (UserFile).
    QCoro::Task<QString> saveFileAsBase64(QString path) const;
    // Decodes the text and writes the bytes to fileName directly in the
    // documents folder, replacing any file of that name; returns its path.
    // Throws FormatException for text that is not strict padded Base64, and
    // RangeError for a name that would leave the folder.
    QCoro::Task<QString> retrieveFileFromBase64(QString base64, QString fileName) const;

private:
    QString m_documentsDir;
};
