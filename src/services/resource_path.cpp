#include "services/resource_path.h"

#include "base/errors.h"

#include <QStringList>
#include <QUrl>

QString ResourcePath::segment(const QString &text) {
    if (text.isEmpty() || text == u"." || text == u"..")
        throw FormatException(QStringLiteral("Not a valid resource identifier: \"%1\"").arg(text));
    // ':' and '@' may stand in a segment as they are (Firebase app ids hold ':').
    return QString::fromLatin1(QUrl::toPercentEncoding(text, ":@"));
}

QString ResourcePath::segments(const QString &name) {
    QStringList parts = name.split(u'/');
    for (QString &part : parts) part = segment(part);
    return parts.join(u'/');
}
