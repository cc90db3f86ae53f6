#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The system's file and directory pickers. Nothing (std::nullopt) means the
// user cancelled.
class FilePicker {
public:
    enum class Kind { Any, Image };
    virtual ~FilePicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickDirectory(QString title) = 0;
    virtual QCoro::Task<std::optional<QString>> pickFile(QString title, Kind kind) = 0;
};
