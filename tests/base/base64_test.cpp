#include "base/base64.h"

#include "support/captured_output.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EachFormAcceptsWhatItShould) {
    const struct {
        const char *input;
        std::optional<QByteArray> strict, lenient;
    } cases[] = {
        {"", "", ""},
        {"eyJhIjoxfQ==", "{\"a\":1}", "{\"a\":1}"},
        {"eyJhIjoxfQ", std::nullopt, "{\"a\":1}"}, // padding dropped
        {"aGk", std::nullopt, "hi"},
        {"Pz8/Pj4+", "??\?>>>", "??\?>>>"},    // standard alphabet
        {"Pz8_Pj4-", std::nullopt, "??\?>>>"}, // URL-safe alphabet
        {"ab=c", std::nullopt, std::nullopt},  // padding inside
        {"a===", std::nullopt, std::nullopt},
        {"=AAA", std::nullopt, std::nullopt},
        {"a", std::nullopt, std::nullopt},         // one letter is no byte
        {"ab\ncd==", std::nullopt, std::nullopt},  // no line breaks
        {"YWJj ZA==", std::nullopt, std::nullopt}, // no spaces
        {"not base64!", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const QString text = QString::fromLatin1(c.input);
        EXPECT_EQ(Base64::decode(text, Base64::Form::Strict), c.strict);
        EXPECT_EQ(Base64::decode(text, Base64::Form::Lenient), c.lenient);
    }
}

TEST(Base64, TextIsUtf8AndAFailureIsEmptyWithAConsoleLine) {
    EXPECT_EQ(Base64::decodeText(u"w6k"), QStringLiteral("é"));
    for (const char *input : {"not base64!", "/w", "//4="}) { // bad letters, then bytes that are not UTF-8
        SCOPED_TRACE(input);
        CapturedOutput output;
        EXPECT_EQ(Base64::decodeText(QString::fromLatin1(input)), QString());
        EXPECT_TRUE(output.text().startsWith("Error decoding base64: "));
    }
}

} // namespace
