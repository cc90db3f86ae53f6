/*
 * Checks how PathBuilder puts tool directories in front of the inherited PATH and reduces entries
 * to their plain form. Its inputs are environment variables, so they are set before
 * `constructPath` is called; `normalize` is tested by itself with a table.
 */
#include "environment_managers/path_builder.h"
#include "support/await.h"
#include "support/stub_tools.h"

#include "tools/qt_printers.h"

#include <gtest/gtest.h>

TEST(PathBuilderTest, ConstructPathKeepsTheInheritedPathWholeAtTheEnd) {
    StubTools tools;
    tools.setEnv("HOME", QStringLiteral("/Users/a")); // no fvm/default there, and no flutter on PATH
    tools.setEnv("PATH", QStringLiteral("/usr/bin:/bin"));
    EXPECT_EQ(await(PathBuilder::constructPath()),
              QStringLiteral("/Users/a/.rbenv/shims:/Users/a/.rbenv/bin:/Users/a/.rvm/bin:/usr/local/opt/ruby/bin:"
                             "/Users/a/.pub-cache/bin:/Users/a/fvm/default/bin:/opt/homebrew/bin:/opt/homebrew/sbin:"
                             "/usr/local/bin:/usr/local/sbin:/usr/bin:/bin:/usr/sbin:/sbin:/usr/bin:/bin"));
}

TEST(PathBuilderTest, ConstructPathPutsTheSdkBinAfterTheRubyDirectories) {
    StubTools tools;
    tools.setEnv("FLUTTER_ROOT", tools.root());
    const QStringList entries = await(PathBuilder::constructPath()).split(u':');
    ASSERT_GE(entries.size(), 5);
    // The four Ruby directories take indexes 0 to 3, which leaves index 4 for the SDK.
    EXPECT_EQ(entries[4], tools.root() + QStringLiteral("/bin"));
    EXPECT_EQ(entries.last(), QStringLiteral("/usr/bin:/bin").split(u':').last());
}

TEST(PathBuilderTest, EmptyHomeGivesRelativeEntriesAndDuplicatesAreDropped) {
    StubTools tools;
    tools.setEnv("HOME", QString());
    // Cleared so that it cannot supply a home directory in place of the empty HOME.
    qunsetenv("USERPROFILE");
    tools.setEnv("PATH", QStringLiteral("/usr//local/bin/")); // normalises to an earlier entry
    const QStringList entries = await(PathBuilder::constructPath()).split(u':');
    EXPECT_EQ(entries.first(), QStringLiteral(".rbenv/shims"));
    EXPECT_EQ(entries.count(QStringLiteral("/usr/local/bin")), 1);
    // The one-directory PATH matched an earlier entry and vanished, leaving the last built-in
    // directory at the end.
    EXPECT_EQ(entries.last(), QStringLiteral("/sbin"));
}

TEST(PathBuilderTest, NormalizeTable) {
    // In "a/../../b" the first ".." cancels "a" and the second is kept, whereas "/.." stops at the
    // root.
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"/usr//bin", "/usr/bin"},
        {"/usr/./bin/", "/usr/bin"},
        {"/usr/local/../bin", "/usr/bin"},
        {"/..", "/"},
        {"a/../../b", "../b"},
        {".rbenv/shims", ".rbenv/shims"},
        {"./", "."},
        {"/a/b/c/../../d", "/a/d"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathBuilder::normalize(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}
