#pragma once

#include "base/errors.h"
#include "cli/command_line.h"
#include "cli/project_target.h"
#include "store/record_store.h"

#include <QCoro/QCoroTask>
#include <exception>

// The store in PENDREL_DOCUMENTS_DIR opened with its lock, for the commands
// that change it. A running window holds the lock: such a command then fails
// with StoreNotes::windowOpen and changes nothing.
class LockedStore {
public:
    // Runs `step(store)` (a callable returning QCoro::Task<int>) on the store,
    // set up with the record layouts (the step opens the boxes it needs), then
    // closes it, leaving no lock file behind. A failure of the step or the
    // store is reported on standard error (exit 1); damaged records that an
    // opening set aside are told there too. Pass only references in the
    // callable: GCC 12 destroys an argument of a coroutine twice when it is a
    // temporary of the awaiting expression.
    template <typename Step>
    static QCoro::Task<int> run(const CommandLine &line, Step step) {
        RecordStore store;
        ProjectTarget::prepareStore(store);
        int code = ExitCode::failure;
        try {
            code = co_await step(store);
        } catch (const std::exception &error) {
            code = line.failure(failureText(error, store));
        }
        tellRepairs(line, store);
        try {
            co_await store.closeAll();
        } catch (const std::exception &) {
        }
        co_return code;
    }

    // The words for a failure on `store`: the lock of a running window, a box
    // that cannot be opened, or the error's own text.
    static QString failureText(const std::exception &error, const RecordStore &store);

private:
    static void tellRepairs(const CommandLine &line, const RecordStore &store);
};
