#pragma once

#include "platform/file_picker.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

class PreferencesStore;

// The system's file and directory dialogs, opened as sheets of the window and
// awaited without a nested event loop. Each dialog is a child of the window
// and lives until its answer has been read. Each opens in the folder of the
// last choice (the chosen file's folder, or the chosen folder's parent),
// kept in the preferences store when one is given, else at home. The store
// must outlive the picker.
class DialogFilePicker : public FilePicker {
public:
    inline static const QString lastFolderKey = QStringLiteral("file_picker_folder");

    explicit DialogFilePicker(PreferencesStore *preferences = nullptr) : m_preferences(preferences) {}

    void setWindow(QWidget *window) { m_window = window; }
    // Qt's own dialog instead of the desktop's (tests drive its widgets).
    void setNativeDialogs(bool native) { m_native = native; }
    QCoro::Task<std::optional<QString>> pickDirectory(QString title) override;
    QCoro::Task<std::optional<QString>> pickFile(QString title, Kind kind) override;

private:
    QFileDialog *newDialog(const QString &title) const;
    // Reads the dialog's answer and remembers where it was made.
    QCoro::Task<std::optional<QString>> askAndRemember(QFileDialog *dialog, bool directory);

    PreferencesStore *m_preferences;
    QPointer<QWidget> m_window;
    bool m_native = true;
};
