#pragma once

#include "base/errors.h"

// Google's refusal to switch on Identity Platform for a project that already
// has it. Keeps Google's status and body; FirebaseAuthService::initializeAuth
// is the one place that recognises it.
class AuthAlreadyEnabled : public HttpException {
public:
    using HttpException::HttpException;
};
