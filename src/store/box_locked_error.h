#pragma once

#include "base/errors.h"

// Opening a box failed because another process (a running Pendrel) holds its
// lock. Its text names the box and the system's reason.
class BoxLockedError : public Exception {
public:
    using Exception::Exception;
};
