#include "generators/utils/template_file.h"

#include "base/errors.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

// The library is static: its resource registers itself only when asked to.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerTemplates() { Q_INIT_RESOURCE(generator_templates); }

QString TemplateFile::read(QStringView name) {
    static const bool registered = (registerTemplates(), true);
    Q_UNUSED(registered);
    QFile file(u":/generators/templates/"_s + name.toString());
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(u"Generator template "_s + name.toString() + u" is missing from the build"_s);
    return QString::fromUtf8(file.readAll());
}
