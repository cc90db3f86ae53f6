#pragma once

#include <QString>

// The text of the packaged script `name` (for example "rename.sh"), read from
// :/scripts/<name>; empty when there is no such script.
QString packagedScript(const QString &name);
