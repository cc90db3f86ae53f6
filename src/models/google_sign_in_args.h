#pragma once

#include <QString>

// The values of one OAuth authorisation request, in the order they are sent.
// `state` ties the deep link that brings the token back to this request.
struct GoogleSignInArgs {
    QString clientId;
    QString scope;
    QString responseType;
    QString prompt;
    QString nonce;
    QString redirectUri;
    QString state;
};
