#include "base/errors.h"

#include <gtest/gtest.h>

TEST(Errors, TextFormsShowTheKindAndMessage) {
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {Exception("No access token available").toString(), "Exception: No access token available"},
        {HttpException(404, "{\"error\":1}").toString(), "HttpException: 404 - {\"error\":1}"},
        {StateError("closed").toString(), "Bad state: closed"},
    };
    for (const auto &c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Errors, ErrorTextUsesTheTextFormOfOurOwnAndWhatOfOthers) {
    EXPECT_EQ(errorText(HttpException(401, "x")), "HttpException: 401 - x");
    EXPECT_EQ(errorText(std::runtime_error("disk full")), "disk full");
}
