#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// Google's published definitions of the methods Pendrel may call, read from
// the document tests/support/extract_google_contracts.py writes (the build
// puts its path in PENDREL_GOOGLE_CONTRACTS when the definitions were
// fetched). Checks one request, and the answer given to it, against them.
//
// A request conforms when at least one published method with its verb
// matches its path and accepts its query and body:
//   - `{name}` in a URL template spans one path segment, `{+name}` several;
//     a parameter whose description gives a resource-name format must match
//     it (alone or with the template text that follows it);
//   - the path may carry a mount prefix of up to two segments before the
//     template (a test's base URL, or Identity Toolkit's documented /admin);
//   - every query parameter is declared by the method or is one of the
//     standard parameters; a method with `updateMask` must be given one when
//     it is a PATCH;
//   - every body field, at any depth, is declared by the request schema, in
//     its camelCase or its snake_case spelling (Google's parser takes both).
class GoogleContracts {
public:
    using Json = nlohmann::json;

    struct Verdict {
        QStringList methods; // the published methods the request matches, the most specific first
        QString violation;   // empty when it conforms
    };

    // The contracts the build found, or nothing when the definitions were
    // not fetched (the checks are then off).
    static const GoogleContracts *installed();
    static QString unavailableReason();

    explicit GoogleContracts(Json document);

    Verdict checkRequest(const QByteArray &method, const QString &path, const QString &query,
                         const QByteArray &body) const;
    // A 200 answer must fit the response schema of one
    // of `methods`.
    QString checkAnswer(const QStringList &methods, int status, const QByteArray &body) const;

private:
    // A path parameter's resource-name format (a regular expression; empty
    // when the description gives none) and the template text that follows it.
    struct PathParam {
        QString format, after;
    };
    struct Method {
        QString id;
        QByteArray verb;
        QRegularExpression path; // the URL template, path parameters captured as p0, p1, ...
        int specificity = 0;     // how much of the path the template fixes: its literal text and formats
        std::vector<PathParam> pathParams;
        QStringList queryParams;
        std::optional<std::string> request, response;
    };

    int specificityOf(const QString &id) const;
    static void compilePath(const Json &definition, Method &method);
    static bool fitsFormats(const Method &method, const QRegularExpressionMatch &match);
    QString violationsOf(const Json &value, const std::string &schema, const QString &where) const;

    std::vector<Method> m_methods;
    Json m_schemas;
    QStringList m_standardParams;
};
