#pragma once

#include <QStringList>

// `pendrel firebase projects|apps|use|select|add-app`: the Firebase binding of
// a project's environments without a window, through the same FirebaseService
// and clients as the workspace's Firebase section and the project picker.
// Prints results on standard output (plain, or JSON lines with --json),
// progress and errors on standard error; returns the exit code.
int runFirebaseCommand(const QStringList &args);
