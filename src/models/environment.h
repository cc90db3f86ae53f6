#pragma once

#include <QString>
#include <optional>

// The two environments a project is built and shipped in. Their text form,
// "dev" and "prod", is what records, routes, the command line, file names and
// messages carry. Text becomes an Environment only through parseEnvironment
// or environmentFrom, where it enters the program; anything but the exact
// text of one of them is refused there with environmentRefusal's message,
// never taken for one or the other.
enum class Environment { Dev, Prod };

// Both environments, dev first.
inline constexpr Environment kEnvironments[] = {Environment::Dev, Environment::Prod};

// "dev" or "prod".
QString environmentName(Environment environment);
// The environment whose text form is exactly `text` (no blanks, lower case);
// nothing for any other text.
std::optional<Environment> parseEnvironment(const QString &text);
// As parseEnvironment, but throws RangeError with environmentRefusal(text)
// for any other text.
Environment environmentFrom(const QString &text);
// The one message for text that names no environment:
// "unknown environment 'staging' (expected dev or prod)".
QString environmentRefusal(const QString &text);
