/*
 * Builds the sentences about boxes, damage and locking from names, counts and causes, and leaves
 * it to the caller where they are shown. records() and boxTitle() supply the pieces that the
 * longer notes share.
 */
#include "cli/store_notes.h"

QString StoreNotes::records(std::int64_t n) {
    return n == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(n);
}

QString StoreNotes::boxTitle(const QString &box) {
    if (box == u"projects") return QStringLiteral("the catalogue (box \"projects\")");
    if (box == u"models") return QStringLiteral("the model library (box \"models\")");
    if (box == u"deployment_configs") return QStringLiteral("the deployment settings (box \"deployment_configs\")");
    // Other names fall through to the plain quoted form, so a new box works without an entry
    // above.
    return QStringLiteral("box \"%1\"").arg(box);
}

QString StoreNotes::unreadable(const QString &box, const QString &cause) {
    // The hint takes the bare box name, not its title, because the user types it as an argument.
    // One arg() call fills all three markers, so a "%1" inside the cause text stays as it is.
    return QStringLiteral("%1 cannot be read: %2; run 'pendrel store check %3' to see which record fails")
        .arg(boxTitle(box), cause, box);
}

QString StoreNotes::windowOpen() {
    return QStringLiteral("Close the Pendrel window first: a running Pendrel window holds the project store locked. "
                          "Make the change there, or close the window and run the command again.");
}

QString StoreNotes::leftOut(const QString &box, std::int64_t lostRecords) {
    return QStringLiteral("%1 of %2 %3 damaged and left out. Opening the Pendrel window, or a command that changes "
                          "it, repairs the box and keeps the damaged bytes in a file beside it; 'pendrel store "
                          "check %4' shows where the damage is.")
        .arg(records(lostRecords), boxTitle(box), lostRecords == 1 ? QStringLiteral("is") : QStringLiteral("are"), box);
}

// The verbs follow the count: one lost frame gives "1 record of … was left out", two give "2
// records of … were left out".
QString StoreNotes::repaired(const BoxRecovery &recovery) {
    return QStringLiteral("%1 of %2 could not be read and %3 left out; the damaged bytes were kept in %4")
        .arg(records(recovery.lostFrames), boxTitle(recovery.box),
             recovery.lostFrames == 1 ? QStringLiteral("was") : QStringLiteral("were"), recovery.setAsidePath);
}
