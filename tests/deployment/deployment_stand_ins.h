#pragma once

#include "support/stub_tools.h"

#include <QString>

// What a real deployment run needs in a test: a project folder cloned from
// the bundled template (its widgets branch), and stand-ins for which, bundle
// and fastlane where the deployment's PATH looks first (the command runner's
// PATH starts with the Ruby shims under HOME). The template's scripts are
// limited to Android, which needs no Xcode.
bool cloneTemplate(const QString &folder);
void addDeploymentStandIns(StubTools &tools, const QString &fastlaneBody);
