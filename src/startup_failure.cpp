/*
 * Turns the error that kept the store from opening into text for the user and shows it. explain()
 * sorts the error into a Cause and picks the summary and advice for it; report() then prints these
 * with the detail line and, where there is a screen, opens a dialog. Nothing here ends the
 * program: the caller gets the exit code back.
 */
#include "startup_failure.h"

#include "base/errors.h"
#include "store/box_locked_error.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

enum class Cause { Locked, Access, Unreadable, Other };

// The lock has its own type; the other kinds are told apart by the system's
// and the decoder's words, which are only advice: the detail line keeps them.
Cause causeOf(const std::exception &error) {
    // Tested before any wording, so a lock error whose text also says "Could not open" is still
    // Locked.
    if (dynamic_cast<const BoxLockedError *>(&error)) return Cause::Locked;
    const QString cause = errorText(error);
    // The access phrases are tried first and win when both kinds occur: "Cannot read x: Permission
    // denied" is Access, not Unreadable. The match is case-sensitive and on substrings, so a
    // change of wording can move an error to Other.
    for (const char *access :
         {"Permission denied", "Read-only file system", "Could not create folder", "No space left", "Could not open"})
        if (cause.contains(QLatin1String(access))) return Cause::Access;
    for (const char *decoding : {"Cannot read", "unknown typeId", "Not enough bytes", "Unsupported key type",
                                 "Malformed UTF-8", "nested too deeply", "out of range", "TypeError", "expected"})
        if (cause.contains(QLatin1String(decoding))) return Cause::Unreadable;
    return Cause::Other;
}

} // namespace

StartupFailure StartupFailure::explain(const QString &folder, const QString &box, const std::exception &cause) {
    StartupFailure failure;
    failure.detail = errorText(cause);
    switch (causeOf(cause)) {
    case Cause::Locked:
        failure.summary = QObject::tr("Another Pendrel is already using the project store in %1.").arg(folder);
        failure.advice = QObject::tr("If another Pendrel window is open, use that one or close it first, then "
                                     "start Pendrel again. Nothing in the folder was changed.");
        break;
    case Cause::Access:
        failure.summary = QObject::tr("Pendrel cannot read or write its project store in %1.").arg(folder);
        failure.advice = QObject::tr("Check that the folder exists and that your user may read and write it "
                                     "and its files, or point PENDREL_DOCUMENTS_DIR at another folder. "
                                     "Nothing in the folder was changed.");
        break;
    case Cause::Unreadable:
        failure.summary = QObject::tr("A record in the project store in %1 cannot be read.").arg(folder);
        // Here %1 is the box, as the check command takes it, while the summary names the folder.
        failure.advice = QObject::tr("The store was probably written by a newer Pendrel, or a file was damaged. "
                                     "Nothing was changed: open it with the Pendrel that wrote it, or run "
                                     "\"pendrel store check %1\" to see which record fails.")
                             .arg(box);
        break;
    case Cause::Other:
        failure.summary = QObject::tr("Pendrel cannot open its project store in %1.").arg(folder);
        failure.advice = QObject::tr("Nothing in the folder was changed.");
        break;
    }
    return failure;
}

int StartupFailure::report() const {
    const QString detailLine = QObject::tr("Detail: %1").arg(detail);
    // Printed before the dialog, which blocks until it is closed, so the text is out even if
    // nobody answers it.
    std::fprintf(stderr, "%s\n%s\n%s\n", qPrintable(summary), qPrintable(advice), qPrintable(detailLine));
    // Without a screen (offscreen tests, CI) a modal dialog would wait forever.
    const QString platform = QGuiApplication::platformName();
    if (platform != u"offscreen" && platform != u"minimal") {
        QMessageBox box(QMessageBox::Critical, QObject::tr("Pendrel cannot start"), summary, QMessageBox::Close);
        box.setInformativeText(advice + QStringLiteral("\n\n") + detailLine);
        box.exec();
    }
    // The same non-zero code for each cause, dialog or not.
    return 1;
}
