/*
 * Checks pattern matching through the static Router::match, then navigation through a small router
 * with fixed routes. Each fixture test gets a new, shown router, drives it with go, push and pop,
 * and reads back the page, location and transition. Label pages carry text that tells which
 * builder made them, while the line edit holds state that a rebuilt page would lose.
 */
#include "kit/page_transition.h"
#include "kit/router.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A router over labelled pages; /edit holds a field whose text is its state.
struct RouterFixture : ::testing::Test {
    Router router{{{"/", [](const RouteMatch &) -> QWidget * { return new QLabel("home"); }},
                   {"/edit", [](const RouteMatch &) -> QWidget * { return new QLineEdit; }},
                   {"/item/:id",
                    [](const RouteMatch &m) -> QWidget * {
                        // A null page is how a builder rejects its parameters: "/item/4" gives
                        // "item 4", while "/item/bad" must end at the not-found builder.
                        return m.params.value("id") == "bad" ? nullptr : new QLabel("item " + m.params.value("id"));
                    }}},
                  [](const QString &location) -> QWidget * { return new QLabel("not found " + location); }};

    void SetUp() override {
        router.resize(400, 300);
        router.show();
    }
    // Only for label pages: on /edit the cast gives null and the call would crash.
    QString pageText() const { return qobject_cast<QLabel *>(router.currentPage())->text(); }
};

} // namespace

TEST(RouterMatch, PatternsBindParametersAndRejectOtherShapes) {
    struct Case {
        const char *pattern, *location;
        bool matches;
        QHash<QString, QString> params;
    };
    // A parameter takes one whole segment, colons included, and too few or too many segments must
    // fail to match.
    const Case cases[] = {
        {"/", "/", true, {}},
        {"/project/:id", "/project/3", true, {{"id", "3"}}},
        {"/firebase/:id/:environment", "/firebase/3/prod", true, {{"id", "3"}, {"environment", "prod"}}},
        {"/firebase-app/:projectId/:appId/:environment",
         "/firebase-app/p-1/1:23:ios:ab/dev",
         true,
         {{"projectId", "p-1"}, {"appId", "1:23:ios:ab"}, {"environment", "dev"}}},
        {"/project/:id", "/project", false, {}},
        {"/project/:id", "/project/3/extra", false, {}},
        {"/settings", "/create", false, {}},
    };
    for (const Case &c : cases) {
        const auto m = Router::match(c.pattern, c.location);
        ASSERT_EQ(m.has_value(), c.matches) << c.pattern << " " << c.location;
        if (m) {
            EXPECT_EQ(m->params, c.params) << c.location;
        }
    }
}

TEST_F(RouterFixture, GoReplacesTheStackSoThereIsNoBack) {
    router.go("/");
    router.go("/item/4");
    EXPECT_EQ(pageText(), "item 4");
    EXPECT_EQ(router.location(), "/item/4");
    EXPECT_FALSE(router.canPop());
}

TEST_F(RouterFixture, BackFromAStackedPageReturnsWithItsStateIntact) {
    router.go("/edit");
    // Kept to compare identity after the pop, since a newly built field would be empty.
    auto *field = qobject_cast<QLineEdit *>(router.currentPage());
    field->setText("typed before leaving");
    router.push("/item/9");
    ASSERT_TRUE(router.canPop());
    router.pop();
    EXPECT_EQ(router.currentPage(), field);
    EXPECT_EQ(field->text(), "typed before leaving");
    EXPECT_EQ(router.location(), "/edit");
}

TEST_F(RouterFixture, UnknownLocationsAndRejectedParametersShowNotFound) {
    router.go("/nowhere");
    EXPECT_EQ(pageText(), "not found /nowhere");
    router.go("/item/bad");
    EXPECT_EQ(pageText(), "not found /item/bad");
}

TEST_F(RouterFixture, ForwardChangesFadeOver900msAndBackOver300ms) {
    router.go("/");
    router.go("/edit");
    // Stops here on null, because the next line dereferences it. The set duration is read, so no
    // fade has to be timed.
    ASSERT_NE(router.transition(), nullptr);
    EXPECT_EQ(router.transition()->duration(), 900);
    router.push("/item/1");
    EXPECT_EQ(router.transition()->duration(), 900);
    router.pop();
    ASSERT_NE(router.transition(), nullptr);
    EXPECT_EQ(router.transition()->duration(), 300);
}
