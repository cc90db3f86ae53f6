/*
 * Checks the scheme of a link and decodes the sign-in fields from its query.
 */
#include "services/sign_in_answer.h"

#include <QUrlQuery>

std::optional<SignInAnswer> SignInAnswer::of(const QUrl &link) {
    if (link.scheme() != u"sample") return std::nullopt;
    const QUrlQuery query(link);
    SignInAnswer answer{
        .token = query.queryItemValue(QStringLiteral("access_token"), QUrl::FullyDecoded),
        .error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded),
        .state = std::nullopt,
    };
    if (answer.token.isEmpty() && answer.error.isEmpty()) return std::nullopt;
    // A missing state stays nullopt, while "state=" gives an empty string: the two can be told
    // apart.
    if (query.hasQueryItem(QStringLiteral("state")))
        answer.state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    return answer;
}
