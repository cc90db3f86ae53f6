#pragma once

#include <QString>
#include <csignal>
#include <exception>
#include <string>

// The failures Pendrel raises. Screens show toString() where the user sees
// "the error's text"; what() carries the same text for logs and tests.
class Exception : public std::exception {
public:
    explicit Exception(QString message);
    ~Exception() override = default;

    const QString &message() const { return m_message; }
    // "Exception: " + message for a plain failure; subclasses give their own form.
    virtual QString toString() const;
    const char *what() const noexcept override;

protected:
    Exception(QString message, QString text);

private:
    QString m_message;
    std::string m_what;
};

// An HTTP answer with status 400 or above; message is the raw body.
class HttpException : public Exception {
public:
    HttpException(int statusCode, QString body);
    int statusCode() const { return m_statusCode; }

private:
    int m_statusCode;
};

// A value outside its allowed range (for example an empty name segment).
class RangeError : public Exception {
public:
    explicit RangeError(QString message);
};

// Text that does not have the expected form (bad Base64, bad JSON, bad UTF-8).
class FormatException : public Exception {
public:
    explicit FormatException(QString message);
};

// A value of the wrong kind where a record or document requires another.
class TypeError : public Exception {
public:
    explicit TypeError(QString message);
};

// An operation that the object's current state does not allow.
class StateError : public Exception {
public:
    explicit StateError(QString message);
};

// Work the user stopped (the Stop button, Ctrl-C, SIGTERM or SIGHUP), and
// the signal that ended the running child. Its text is "Stopped by the user".
class Stopped : public Exception {
public:
    explicit Stopped(int signal = SIGTERM);
    int signal() const { return m_signal; }

private:
    int m_signal;
};

// The text a screen shows for any caught failure.
QString errorText(const std::exception &error);
