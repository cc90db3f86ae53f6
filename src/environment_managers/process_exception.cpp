/*
 * The base class is initialized before the members, so it reads the executable and arguments
 * before they are moved from.
 */
#include "environment_managers/process_exception.h"

ProcessException::ProcessException(QString executable, QStringList arguments, QString message)
    : Exception(message, QStringLiteral("ProcessException: %1\n  Command: %2")
                             .arg(message, QStringList(QStringList{executable} + arguments).join(u' '))),
      m_executable(std::move(executable)), m_arguments(std::move(arguments)) {}
