#include "base/secret_mask.h"

#include <QRegularExpression>

namespace {

bool isSecretName(const QString &name) {
    static const QRegularExpression secret(
        QStringLiteral("TOKEN|SECRET|PASSWORD|PASSWD|PASSPHRASE|CREDENTIAL|API_?KEY|PRIVATE_?KEY|ACCESS_?KEY"),
        QRegularExpression::CaseInsensitiveOption);
    return secret.match(name).hasMatch();
}

// Shapes that are secrets wherever they appear.
const QRegularExpression &knownShapes() {
    static const QRegularExpression shapes(
        QStringLiteral("-----BEGIN[A-Z ]*PRIVATE KEY-----[\\s\\S]*?(?:-----END[A-Z ]*PRIVATE KEY-----|$)"
                       "|ya29\\.[0-9A-Za-z_.\\-]+"
                       "|AIza[0-9A-Za-z_\\-]{20,}"
                       "|(?:gh[pousr]_|github_pat_)[0-9A-Za-z_]{16,}"
                       "|glpat-[0-9A-Za-z_\\-]{16,}"
                       "|(?<![0-9A-Za-z])[0-9A-Fa-f]{32,}(?![0-9A-Za-z])"));
    return shapes;
}

// A long run of Base64 (or Base64url) characters is a key or token when it
// mixes upper case, lower case and digits and is not a path: the pieces of a
// path between its slashes are short words, while a random run has a slash
// only every 64 characters or so.
bool looksLikeBase64Secret(QStringView run) {
    bool upper = false, lower = false, digit = false;
    qsizetype piece = 0, longestPiece = 0;
    for (const QChar c : run) {
        upper |= c.isUpper();
        lower |= c.isLower();
        digit |= c.isDigit();
        piece = c == u'/' ? 0 : piece + 1;
        longestPiece = std::max(longestPiece, piece);
    }
    return upper && lower && digit && longestPiece >= 20;
}

QString hideBase64Runs(const QString &text) {
    static const QRegularExpression run(QStringLiteral("[A-Za-z0-9+/_\\-]{32,}={0,2}"));
    QString shown;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : run.globalMatch(text)) {
        if (!looksLikeBase64Secret(match.capturedView())) continue;
        shown += QStringView(text).mid(copied, match.capturedStart() - copied);
        shown += SecretMask::hidden;
        copied = match.capturedEnd();
    }
    shown += QStringView(text).mid(copied);
    return shown;
}

} // namespace

QString SecretMask::value(const QString &name, const QString &value) {
    return isSecretName(name) && !value.isEmpty() ? hidden : text(value);
}

QString SecretMask::text(const QString &text) {
    QString shown = text;
    shown.replace(knownShapes(), hidden);
    return hideBase64Runs(shown);
}
