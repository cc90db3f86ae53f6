#pragma once

#include <QCoro/QCoroTask>
#include <QString>

class CredentialStore;
class PreferencesStore;

// The Google access token a headless command sends with its requests.
//
//   const QString token = co_await AccessToken::read();
//
// Where it comes from, first match wins:
//   1. the environment variable PENDREL_ACCESS_TOKEN, when set and not empty
//      (scripts and CI, where no desktop credential store runs);
//   2. the token the window stored at Google sign-in, read from the operating
//      system's credential store (login keychain / Secret Service) the same
//      way the window reads it, including its move out of older clear-text
//      preferences.
//
// When neither has a token, read() throws Exception with a message that says
// how to get one (sign in from the window, or set the variable); when the
// credential store cannot be read, the message says so and names the
// variable as the way round it. Print errorText(error) and exit 1.
//
// The token is a secret: never print it, log it or put it in an error message.
// Whether it is still accepted is only known from Google's answer (401).
// Must run with a QCoreApplication (blockOn processes the store's events).
class AccessToken {
public:
    inline static const char *const environmentVariable = "PENDREL_ACCESS_TOKEN";

    // The token from the environment, else from the system's credential store.
    static QCoro::Task<QString> read();
    // The same with the given stores in place of the system's (tests).
    static QCoro::Task<QString> read(CredentialStore &credentials, PreferencesStore &preferences);
};
