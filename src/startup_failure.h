#pragma once

#include <QString>

// Tells the user that Pendrel cannot start because its store in `folder`
// cannot be opened, and why: on standard error always, and in a dialog
// where there is a screen to show it on. Returns the exit code.
int reportStartupFailure(const QString &folder, const QString &cause);
