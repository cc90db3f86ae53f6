/*
 * Writes the answer's known keys, in a fixed order, as the text of a JavaScript object.
 */
#include "services/web_app_config.h"

QString webFirebaseConfig(const nlohmann::ordered_json &answer) {
    static const char *const keys[] = {"apiKey",        "authDomain",        "databaseURL", "projectId",
                                       "storageBucket", "messagingSenderId", "appId",       "measurementId"};
    QString snippet = QStringLiteral("const firebaseConfig = {\n");
    for (const char *key : keys) {
        const auto value = answer.find(key);
        // A value of another type, such as null or a number, is left out like a missing key.
        if (value == answer.end() || !value->is_string()) continue;
        // A JSON string is a valid JavaScript string literal.
        snippet += QStringLiteral("  %1: %2,\n")
                       .arg(QLatin1String(key), QString::fromStdString(nlohmann::json(*value).dump()));
    }
    return snippet + QStringLiteral("};");
}
