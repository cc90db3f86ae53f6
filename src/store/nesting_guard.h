#pragma once

#include "base/errors.h"
#include "store/store_format.h"

// Counts one level of nesting for as long as it lives: the encoder and the
// decoder hold one per value they are inside of, so that both refuse a value
// nested deeper than store_format::kMaxNestingDepth in the same way. Throws
// RangeError (and leaves the depth as it was) when the level would be too deep.
class NestingGuard {
public:
    explicit NestingGuard(int &depth) : m_depth(depth) {
        if (m_depth >= store_format::kMaxNestingDepth)
            throw RangeError(
                QStringLiteral("Value nested too deeply (more than %1 levels).").arg(store_format::kMaxNestingDepth));
        ++m_depth;
    }
    ~NestingGuard() { --m_depth; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

private:
    int &m_depth;
};
