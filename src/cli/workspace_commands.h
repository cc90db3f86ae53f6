#pragma once

#include <QStringList>

// The headless forms of the workspace's authentication, push notification
// and ads sections. Each works on the project stored under KEY in
// PENDREL_DOCUMENTS_DIR and one environment; the Google commands take the
// access token from PENDREL_ACCESS_TOKEN, else from the credential store,
// and never print it. Each returns the process exit code.
int runPushCommand(const QStringList &args); // push send KEY --env E --token T --title X --body Y
int runAuthCommand(const QStringList &args); // auth login [--timeout S] | auth sha KEY --env E
int runAdsCommand(const QStringList &args);  // ads set KEY --env E --android ID --ios ID [--enabled true|false]
