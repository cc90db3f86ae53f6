/*
 * Reduces a project name to a lower-case slug.
 */
#include "services/create_slug.h"

#include "services/random_text.h"

#include <QRegularExpression>

QString createSlug(const QString &name) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString slug = name.toLower().replace(others, QStringLiteral("-"));
    // Each '-' now stands for a whole run, so one per end suffices: "My App!" gives "my-app-",
    // then "my-app".
    if (slug.startsWith(u'-')) slug.remove(0, 1);
    if (slug.endsWith(u'-')) slug.chop(1);
    // An ordinary generator is enough: the suffix only makes clashes unlikely.
    QRandomGenerator generator(QRandomGenerator::system()->generate());
    return slug + u'-' + randomText(generator, u"abcdefghijklmnopqrstuvwxyz0123456789", 6);
}
