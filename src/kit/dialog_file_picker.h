#pragma once

#include "platform/file_picker.h"

#include <QPointer>
#include <QWidget>

// The system's file and directory dialogs, opened as sheets of the window and
// awaited without a nested event loop.
class DialogFilePicker : public FilePicker {
public:
    void setWindow(QWidget *window) { m_window = window; }
    QCoro::Task<std::optional<QString>> pickDirectory(QString title) override;
    QCoro::Task<std::optional<QString>> pickFile(QString title, Kind kind) override;

private:
    QPointer<QWidget> m_window;
};
