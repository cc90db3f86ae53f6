#pragma once

#include <QString>
#include <exception>

// What the user is told when Pendrel cannot start because its store cannot
// be opened: a summary, what to do about it, and the store's own words as
// technical detail on a line of their own.
struct StartupFailure {
    QString summary;
    QString advice;
    QString detail;

    // Reads the store's error `cause`, raised by opening `box` of the store in
    // `folder`. Only the store's lock error (BoxLockedError) is blamed on another window.
    static StartupFailure explain(const QString &folder, const QString &box, const std::exception &cause);

    // Tells the user: on standard error always, and in a dialog where there
    // is a screen to show it on. Returns the exit code.
    int report() const;
};
