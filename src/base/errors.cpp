/*
 * Fixes two texts for each failure when it is constructed: the bare message, and a display text
 * held as UTF-8 that toString() and what() both read. A subclass passes its own display text up to
 * the protected constructor, and errorText() picks toString() or what() by the failure's dynamic
 * type.
 */
#include "base/errors.h"

Exception::Exception(QString message) : Exception(message, QStringLiteral("Exception: ") + message) {}

Exception::Exception(QString message, QString text) : m_message(std::move(message)), m_what(text.toStdString()) {}

QString Exception::toString() const { return QString::fromStdString(m_what); }

const char *Exception::what() const noexcept { return m_what.c_str(); }

// The body is filled in last, so a "%1" inside it stays as it is. Status 404 with body "gone"
// reads "HttpException: 404 - gone".
HttpException::HttpException(int statusCode, QString body)
    : Exception(body, QStringLiteral("HttpException: %1 - %2").arg(statusCode).arg(body)), m_statusCode(statusCode) {}

RangeError::RangeError(QString message) : Exception(message, QStringLiteral("RangeError: ") + message) {}

FormatException::FormatException(QString message) : Exception(message, QStringLiteral("FormatException: ") + message) {}

TypeError::TypeError(QString message) : Exception(message, message) {}

StateError::StateError(QString message) : Exception(message, QStringLiteral("Bad state: ") + message) {}

Stopped::Stopped(int signal)
    : Exception(QStringLiteral("Stopped by the user"), QStringLiteral("Stopped by the user")), m_signal(signal) {}

QString errorText(const std::exception &error) {
    if (auto *e = dynamic_cast<const Exception *>(&error)) return e->toString();
    return QString::fromUtf8(error.what());
}
