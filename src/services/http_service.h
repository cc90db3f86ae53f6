#pragma once

#include "base/http_limits.h"
#include "services/google_sign_in_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json.hpp>

// The authorised JSON client for one Google API. Every request reads the
// stored access token afresh and sends it as a bearer token. Copies are
// cheap and every task keeps its own copy, so an instance may be a temporary.
//
// Failures:
//   Exception("No access token available")       no stored token (or an empty
//                                                one), nothing sent
//   FormatException(parser message)              base + "/" + path is not a URL
//   HttpException(status, raw body)              status 400 or above
//   Exception("An unexpected error occurred: …") transport errors, a body that
//                                                is not a JSON object, and a
//                                                request ended by one of its
//                                                limits (see HttpExchange)
class HttpService {
public:
    using Json = nlohmann::ordered_json;

    // baseUrl without a trailing slash, for example <host>/v1. Every request
    // runs under `limits` (the application passes Settings::http).
    HttpService(QString baseUrl, GoogleSignInService signIn, HttpLimits limits);

    // path is relative to the base URL, without a leading slash, and may carry
    // a query string, which is sent as written.
    QCoro::Task<Json> get(QString path) const;
    QCoro::Task<Json> post(QString path, Json body) const;
    QCoro::Task<Json> patch(QString path, Json body) const;

private:
    QString m_baseUrl;
    GoogleSignInService m_signIn;
    HttpLimits m_limits;
};
