#pragma once

#include <QString>
#include <optional>

// The signed-in user as the views see it: only the OAuth access token,
// absent when nobody is signed in. The token is a secret: never print it.
struct User {
    std::optional<QString> accessToken;

    bool isSignedIn() const { return accessToken.has_value(); }
    bool operator==(const User &) const = default;
};
