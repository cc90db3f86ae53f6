#include "packaged_scripts.h"

#include <QFile>

// The resources of a static library are registered by hand, once.
static void initScriptResources() { Q_INIT_RESOURCE(pendrel_scripts); }

QString packagedScript(const QString &name) {
    static const bool initialised = (initScriptResources(), true);
    Q_UNUSED(initialised);
    if (name.isEmpty() || name.contains(u'/')) return {};
    QFile file(QStringLiteral(":/scripts/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}
