#include "base/bundled_template.h"

#include <QDir>
#include <QFileInfo>

#ifndef PENDREL_BUILD_TEMPLATE_REPO
#define PENDREL_BUILD_TEMPLATE_REPO ""
#endif
#ifndef PENDREL_INSTALLED_TEMPLATE_REPO
#define PENDREL_INSTALLED_TEMPLATE_REPO ""
#endif

QString BundledTemplate::repository(const QString &programDir) {
    // Found relative to the program, so that an installation works under any
    // prefix (a package unpacked into a temporary root included).
    const QString installed = QDir::cleanPath(programDir + u'/' + QStringLiteral(PENDREL_INSTALLED_TEMPLATE_REPO));
    if (!programDir.isEmpty() && QFileInfo(installed).isFile()) return installed;
    return QStringLiteral(PENDREL_BUILD_TEMPLATE_REPO);
}
