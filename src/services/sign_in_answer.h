#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// What a sample: link brings back from Google's sign-in page by way of the
// redirect page: the access token, or Google's refusal (`error`, such as
// access_denied when the user declined), and the state of the sign-in it
// answers.
struct SignInAnswer {
    QString token;
    QString error;
    std::optional<QString> state;

    // The answer a link carries; nullopt for a link that is none (another
    // scheme, or neither a token nor an error).
    static std::optional<SignInAnswer> of(const QUrl &link);
};
