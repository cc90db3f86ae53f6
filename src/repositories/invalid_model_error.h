#pragma once

#include "base/errors.h"

// A definition the add checks refuse; its text is the message alone
// ("Model name is required").
class InvalidModelError : public Exception {
public:
    explicit InvalidModelError(QString message) : Exception(message, message) {}
};
