/*
 * Rethrows the held failure to sort it by type, so the pointer must not be null.
 */
#include "base/exception_text.h"

#include "base/errors.h"

QString exceptionText(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}
