/*
 * Converts environments to and from their text form; environmentFrom() builds on
 * parseEnvironment() and turns its empty result into a RangeError.
 */
#include "models/environment.h"

#include "base/errors.h"

QString environmentName(Environment environment) {
    return environment == Environment::Dev ? QStringLiteral("dev") : QStringLiteral("prod");
}

std::optional<Environment> parseEnvironment(const QString &text) {
    // Comparing with environmentName()'s own output keeps both directions in step: "dev" matches,
    // "Dev" and "dev " do not.
    for (const Environment environment : kEnvironments)
        if (text == environmentName(environment)) return environment;
    return std::nullopt;
}

Environment environmentFrom(const QString &text) {
    if (const std::optional<Environment> environment = parseEnvironment(text)) return *environment;
    throw RangeError(environmentRefusal(text));
}

QString environmentRefusal(const QString &text) {
    return QStringLiteral("unknown environment '%1' (expected dev or prod)").arg(text);
}
