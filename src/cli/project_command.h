#pragma once

#include <QStringList>

// `pendrel project add|list|remove`: the catalogue without a window, on the
// store in PENDREL_DOCUMENTS_DIR, going through Projects like the screens.
//   add --name N --bundle-id B [--path P] --prod-icon FILE --dev-icon FILE
//   list                    one JSON object per project, in key order
//   remove KEY
// Prints results on standard output, errors on standard error; returns the exit code.
int runProjectCommand(const QStringList &args);
