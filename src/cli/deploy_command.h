#pragma once

#include <QStringList>

// `pendrel deploy KEY --env dev|prod`: the deployment section's run without
// a window, with the stored settings. The log goes to standard output line by
// line; the exit code is the deployment script's (128 + the signal when one
// ended it, 1 when the run failed before the script ended, 128 + the signal
// after Ctrl-C, SIGTERM or SIGHUP, which stop the script and its process group).
int runDeployCommand(const QStringList &args);
