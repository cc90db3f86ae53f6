#pragma once

#include <QStringList>

// The headless subcommands of the pendrel binary. Each takes the arguments
// after its own name, prints results on standard output and errors on
// standard error, and returns the process exit code.
int runStoreCommand(const QStringList &args);   // store dump|check [--dir D] BOX
int runCodegenCommand(const QStringList &args); // codegen --model NAME --json FILE ...
int runDoctorCommand(const QStringList &args);  // doctor
