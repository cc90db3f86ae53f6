#pragma once

#include "platform/file_picker.h"

#include <QPointer>
#include <QWidget>

class QFileDialog;

// The system's file and directory dialogs, opened as sheets of the window and
// awaited without a nested event loop. Each dialog is a child of the window
// and lives until its answer has been read.
class DialogFilePicker : public FilePicker {
public:
    void setWindow(QWidget *window) { m_window = window; }
    // Qt's own dialog instead of the desktop's (tests drive its widgets).
    void setNativeDialogs(bool native) { m_native = native; }
    QCoro::Task<std::optional<QString>> pickDirectory(QString title) override;
    QCoro::Task<std::optional<QString>> pickFile(QString title, Kind kind) override;

private:
    QFileDialog *newDialog(const QString &title) const;

    QPointer<QWidget> m_window;
    bool m_native = true;
};
