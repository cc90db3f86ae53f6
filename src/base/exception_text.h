#pragma once

#include <QString>
#include <exception>

// The text a screen or log shows for a caught failure held as an
// exception_ptr: errorText() of it, or "unknown error" for anything that is
// not a std::exception.
QString exceptionText(const std::exception_ptr &error);
