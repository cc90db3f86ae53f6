/*
 * Picks the words for a failed run and tells about repaired boxes. The lock error is tested first,
 * then the store's recorded opening failures, and the exception's own text is used when neither
 * applies.
 */
#include "cli/locked_store.h"

#include "cli/store_notes.h"
#include "store/box_locked_error.h"

QString LockedStore::failureText(const std::exception &error, const RecordStore &store) {
    if (dynamic_cast<const BoxLockedError *>(&error)) return StoreNotes::windowOpen();
    const std::map<QString, QString> &failures = store.openingFailures();
    // Just the first entry in the map's key order is told, even when several boxes failed to open.
    if (!failures.empty()) return StoreNotes::unreadable(failures.begin()->first, failures.begin()->second);
    return errorText(error);
}

void LockedStore::tellRepairs(const CommandLine &line, const RecordStore &store) {
    for (const std::shared_ptr<Box> &box : store.openBoxes())
        if (const std::optional<BoxRecovery> &recovery = box->recovery()) line.note(StoreNotes::repaired(*recovery));
}
