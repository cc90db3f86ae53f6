#pragma once

#include "store/box.h"

#include <QString>
#include <cstdint>

// What the headless commands say about the store itself, in one wording for
// every command: a box that cannot be read, the lock of a running window,
// damaged records left out or repaired.
class StoreNotes {
public:
    // "1 record", "2 records".
    static QString records(std::int64_t n);
    // "the catalogue (box "projects")", and so on for the other boxes.
    static QString boxTitle(const QString &box);
    // A box with an intact record that cannot be decoded; `cause` is the store's error text.
    static QString unreadable(const QString &box, const QString &cause);
    // The lock a running window holds on the store.
    static QString windowOpen();
    // Damaged records that a read without the lock left out.
    static QString leftOut(const QString &box, std::int64_t lostRecords);
    // Damaged records that an opening set aside.
    static QString repaired(const BoxRecovery &recovery);
};
