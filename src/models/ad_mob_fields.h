#pragma once

#include <QString>

// The rule an AdMob app id must pass. Header-only: the section and the
// headless command share it.
struct AdMobFields {
    // Why `id` is not an AdMob app id, or empty text when it is one. `label`
    // names the field ("Android AdMob ID"). The prefix check is exact: no
    // blanks are trimmed and the case must match. The characters are those the
    // set-up's ads script takes (an id such as ca-app-pub-3940256099942544~3347511713
    // has no others), so an id accepted here never stops a generation.
    static QString idError(const QString &id, const QString &label) {
        if (id.isEmpty()) return QStringLiteral("Please enter the ") + label;
        if (!id.startsWith(QStringLiteral("ca-app-pub-")))
            return QStringLiteral("AdMob ID should start with ca-app-pub-");
        for (const QChar c : id) {
            const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                 c == u'-' || c == u'~' || c == u'.' || c == u'_';
            if (!allowed)
                return QStringLiteral("An AdMob ID holds only letters, digits and - ~ . _ "
                                      "(like ca-app-pub-3940256099942544~3347511713)");
        }
        return {};
    }
};
