/*
 * Each check tests the text exactly as typed, changes nothing, and returns at the first fault, so
 * one message shows at a time.
 */
#include "models/project_rules.h"

#include <QRegularExpression>
#include <QStringList>

QString ProjectRules::nameError(const QString &name) {
    if (name.isEmpty()) return requiredMessage;
    if (name.trimmed().isEmpty()) return QStringLiteral("Enter a name, not only spaces");
    return {};
}

QString ProjectRules::bundleIdError(const QString &bundleId) {
    if (bundleId.isEmpty()) return requiredMessage;
    static const QRegularExpression part(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    const QStringList parts = bundleId.split(u'.');
    // The characters first: they say the most about a mistyped id.
    for (const QString &p : parts)
        if (!p.isEmpty() && !part.match(p).hasMatch())
            return QStringLiteral("\"%1\" is not allowed: each part starts with a letter and holds only letters, "
                                  "digits and _ (like com.example.my_app)")
                .arg(p);
    // split() keeps empty parts, so "com..app" gives "com", "", "app" and stops here, as does a
    // leading or trailing dot. The loop above skips empty parts to leave them to this message.
    if (parts.contains(QString())) return QStringLiteral("Remove the empty part between dots (like com.example.app)");
    // "app" alone splits into one part.
    if (parts.size() < 2) return QStringLiteral("Use at least two parts separated by dots, like com.example.app");
    return {};
}
