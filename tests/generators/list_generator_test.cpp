/*
 * Generates the Dart list screen for small samples and checks how the schema's keys are shared
 * out: the first two go to the header of an item, later ones to its details. Two helpers cut those
 * regions out of the text, so that a line found in one cannot be mistaken for the other. The
 * remaining tests look at the whole text, for the names derived from the model name and for the
 * calls that change data.
 */
#include "generators/utils/list_generator.h"

#include "generator_test_support.h"

#include <gtest/gtest.h>

namespace {

QString list(const char *json, const QString &name = "User") { return ListGenerator(name, schemaOf(json)).generate(); }

// The slice stops at the popup menu, so that lines of the menu do not enter the counts of title
// lines.
QStringList headerTitles(const QString &text) {
    return linesBetween(text, "  Widget _buildHeader(BuildContext context) {", "        PopupMenuButton<String>(");
}

// Ends where _buildField is declared, so calls to the field helpers are inside the slice but their
// definitions are not.
QStringList details(const QString &text) {
    return linesBetween(text, "  Widget _buildDetails(BuildContext context) {", "  Widget _buildField(");
}

} // namespace

TEST(ListGenerator, HeaderShowsTheFirstTwoKeys) {
    struct Case {
        const char *json;
        bool title;
        bool subtitle;
    };
    const Case cases[] = {
        {"{}", false, false}, {R"({"id": 1})", true, false}, {R"({"id": 1, "name": "a"})", true, true}};
    for (const auto &c : cases) {
        const QStringList header = headerTitles(list(c.json));
        SCOPED_TRACE(c.json);
        EXPECT_EQ(header.contains("                item.id.toString(),"), c.title);
        EXPECT_EQ(header.contains("                item.name.toString(),"), c.subtitle);
        EXPECT_EQ(header.contains("              const SizedBox(height: 4),"), c.subtitle);
        // Each title shown brings one such line, so the three samples give 0, 1 and 2.
        EXPECT_EQ(header.count("                maxLines: 1,"), int(c.title) + int(c.subtitle));
    }
}

TEST(ListGenerator, DetailsShowEveryKeyAfterTheFirstTwo) {
    const QString text = list(R"({"id": 1, "name": "a", "email": "e", "tags": ["x"], "address": {"city": "c"}})");
    const QStringList lines = details(text);
    // The id and name keys are used up by the header. The tags list contributes a spacer without a
    // field call, which is why two spacers stand in a row between email and address.
    const QStringList expected = {
        "          _buildField(",
        "            context,",
        "            'Email',",
        "            item.email,",
        "          ),",
        "          const SizedBox(height: 8),",
        "          const SizedBox(height: 8),",
        "          _buildNestedField(",
        "            context,",
        "            'Address',",
        "            item.address,",
        "          ),",
        "          const SizedBox(height: 8),",
    };
    const qsizetype start = lines.indexOf(expected.first());
    // A missing block would give -1 and make the slices below meaningless, so the test stops here.
    ASSERT_GE(start, 0);
    EXPECT_EQ(lines.mid(start, expected.size()), expected);
    EXPECT_EQ(lines.mid(start + expected.size()).filter("item.").size(), 0);
}

TEST(ListGenerator, FirstTwoKeysNeverReachTheDetailsWhateverTheirTypes) {
    const QString text = list(R"({"address": {"city": "c"}, "tags": ["x"], "first_name": "A"})");
    EXPECT_TRUE(hasLine(text, "                item.address.toString(),"));
    EXPECT_TRUE(hasLine(text, "                item.tags.toString(),"));
    const QStringList lines = details(text);
    // Joining the matches checks their number and content together: a second line using item would
    // add a separator and fail. The member is firstName, although the key is first_name.
    EXPECT_EQ(lines.filter("item.").join(u'|'), "            item.firstName,");
    EXPECT_TRUE(lines.contains("            'First Name',"));
    // An object is drawn with _buildNestedField in the details, but here address comes first and
    // is shown in the header through toString().
    EXPECT_EQ(lines.filter("_buildNestedField(").size(), 0);
}

TEST(ListGenerator, ModelDerivedNamesForUserProfile) {
    const QString text = list(R"({"id": 1})", "UserProfile");
    // The model name appears in three forms: snake case in file names (user_profile), unchanged in
    // class names (UserProfile), and all lower case in provider names and messages (userprofile),
    // with a plain s for the plural.
    for (const char *line : {
             "import './user_profile.dart';",
             "import './user_profile_providers.dart';",
             "import './user_profile_form.dart';",
             "class UserProfileListView extends HookConsumerWidget {",
             "      userprofileListProvider(",
             "                        hintText: 'Search UserProfile...',",
             "                      tooltip: 'Create UserProfile',",
             "        content: Text('Are you sure you want to delete this userprofile?'),",
             "          'Are you sure you want to delete ${ids.length} selected userprofiles?',",
             "                    .read(userprofileCrudStateProvider.notifier)",
             "                  ref.invalidate(userprofileListProvider);",
             "                    child: UserProfileForm(",
             "  final UserProfile item;",
         })
        EXPECT_TRUE(hasLine(text, line)) << line;
}

TEST(ListGenerator, EveryDataActionClosesRefreshesAndReportsFailures) {
    const QString text = list(R"({"id": 1})");
    for (const char *call :
         {"                              .create(data);",
          "                              .update(item.id.toString(), data);",
          "                    .delete(item.id.toString());", "                    .bulkDelete(ids);"})
        EXPECT_TRUE(hasLine(text, call)) << call;
    // Both counts run over the whole text and stand for one refresh and one error message per
    // action above, so a fifth data action changes them.
    EXPECT_EQ(text.count("ref.invalidate(userListProvider);"), 4);
    EXPECT_EQ(text.count("content: Text(e.toString()),"), 4);
}
