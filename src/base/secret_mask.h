#pragma once

#include <QString>

// Hides secrets in text that ends up in a log, on the console or on screen.
// Logs are shown, copied and pasted into bug reports, so a value is hidden
// when its variable's name marks it as a secret (TOKEN, SECRET, PASSWORD,
// CREDENTIAL, API_KEY, ...) and, whatever the name, where its shape gives it
// away: Google access tokens (ya29.) and API keys (AIza), GitHub tokens
// (ghp_, gho_, ghu_, ghs_, ghr_, github_pat_), GitLab tokens (glpat-),
// private-key blocks, and long hex or Base64 runs. Each hidden part becomes
// "****"; the rest of the text stays as it was.
class SecretMask {
public:
    static inline const QString hidden = QStringLiteral("****");

    // The value as a log line may show it, given its variable's name.
    static QString value(const QString &name, const QString &value);
    // Free text with every secret-shaped part hidden.
    static QString text(const QString &text);
};
