/*
 * Builds each generator from a model name, a route or a pagination flag and checks the Dart text
 * that generate() returns. Most checks look for one expected line, indentation included, so a
 * change of layout fails as surely as a change of wording. Where two variants should agree, both
 * texts are generated and compared, or run through the same checks.
 */
#include "generators/utils/api_types_generator.h"
#include "generators/utils/http_service_generator.h"
#include "generators/utils/provider_generator.h"
#include "generators/utils/repository_generator.h"

#include "generator_test_support.h"

#include <gtest/gtest.h>

// The presence of a route decides, not its content: nullopt gives empty text with or without
// pagination, while a route of two spaces still produces a repository.
TEST(RepositoryGenerator, EmptyWithoutARoute) {
    EXPECT_TRUE(RepositoryGenerator("User", std::nullopt, false).generate().isEmpty());
    EXPECT_TRUE(RepositoryGenerator("User", std::nullopt, true).generate().isEmpty());
    EXPECT_FALSE(RepositoryGenerator("User", QString("  "), false).generate().isEmpty());
}

// One two-word name shows the different spellings side by side: UserProfile stays as it is for
// types, becomes user_profile in file names and userprofiles in the message about the list. The
// $id in the expected routes is Dart interpolation and must reach the output unescaped.
TEST(RepositoryGenerator, NamesAndRequestsForUserProfile) {
    const QString text = RepositoryGenerator("UserProfile", QString("/api/users"), false).generate();
    for (const char *line : {
             "import './user_profile.dart';",
             "part 'user_profile_repository.g.dart';",
             "class UserProfileRepository extends _$UserProfileRepository {",
             "  Future<List<UserProfile>> getAll() async {",
             "          .map((json) => UserProfile.fromJson(json))",
             "      response.error ?? 'Failed to fetch userprofiles',",
             "        .get('/api/users/$id');",
             "      response.error ?? 'UserProfile not found',",
             "        .post('/api/users', data: data.toJson());",
             "        .put('/api/users/$id', data: data.toJson());",
             "        .delete('/api/users/$id');",
             "        response.error ?? 'Failed to delete UserProfile',",
         })
        EXPECT_TRUE(hasLine(text, line)) << line;
    // The text ends with the brace of the last method, the brace of the class and one line break,
    // with no blank line after them.
    EXPECT_TRUE(text.endsWith("  }\n}\n"));
}

TEST(RepositoryGenerator, PaginationChangesOnlyGetAll) {
    const QString plain = RepositoryGenerator("User", QString("/api/users"), false).generate();
    const QString paged = RepositoryGenerator("User", QString("/api/users"), true).generate();
    EXPECT_TRUE(hasLine(plain, "      response.error ?? 'Failed to fetch users',"));
    EXPECT_TRUE(hasLine(paged, "      response.error ?? 'Failed to fetch users',"));
    EXPECT_TRUE(hasLine(paged, "        .get('/api/users', queryParameters: queryParams);"));
    EXPECT_TRUE(hasLine(paged, "        (json) => User.fromJson(json as Map<String, dynamic>),"));
    const QString importsEnd = "part 'user_repository.g.dart';";
    // The texts must match up to the part directive and again from getById to the end, which
    // leaves getAll and what directly surrounds it free to differ. A marker that is not found
    // gives -1, for which left and mid return the whole string, so the comparison grows wider
    // instead of comparing nothing.
    EXPECT_EQ(plain.left(plain.indexOf(importsEnd)), paged.left(paged.indexOf(importsEnd)));
    EXPECT_EQ(plain.mid(plain.indexOf("  Future<User> getById")), paged.mid(paged.indexOf("  Future<User> getById")));
}

TEST(RepositoryGenerator, RouteIsInsertedVerbatimEvenWithPlaceholderLikeText) {
    const QString text = RepositoryGenerator("User", QString("/api/%N%/x"), false).generate();
    // Filling a template by repeated replacement could rewrite a %N% that came in with the route;
    // here it has to come out unchanged.
    EXPECT_TRUE(hasLine(text, "        .get('/api/%N%/x/$id');"));
    // The literal's value is the route as typed: a quote or '$' cannot end or interpolate it.
    const QString quoted = RepositoryGenerator("User", QString("/api/it's/$v"), false).generate();
    // Without the C++ escapes the expected Dart reads it\'s/\$v/$id: the quote and dollar from the
    // route are escaped, while the $id added by the generator still interpolates.
    EXPECT_TRUE(hasLine(quoted, "        .get('/api/it\\'s/\\$v/$id');"));
}

TEST(ProviderGenerator, PlainAndPaginatedListHolders) {
    const QString plain = ProviderGenerator("UserProfile", false).generate();
    const QString paged = ProviderGenerator("UserProfile", true).generate();
    EXPECT_FALSE(plain.contains("paginated_response"));
    EXPECT_TRUE(hasLine(paged, "import '../models/paginated_response.dart';"));
    // Function and provider names begin with userprofile in lower case, while the Ref type keeps
    // UserProfile and the part file uses user_profile.
    EXPECT_TRUE(hasLine(plain, "Future<List<UserProfile>> userprofileList("));
    EXPECT_TRUE(hasLine(plain, "  UserProfileListRef ref,"));
    EXPECT_TRUE(hasLine(plain, "  return ref.watch(userprofileRepositoryProvider.notifier).getAll();"));
    EXPECT_TRUE(hasLine(paged, "Future<PaginatedResponse<UserProfile>> userprofileList("));
    // The opening brace starts Dart's named parameters, which the paginated form passes on to
    // getAll one by one.
    EXPECT_TRUE(hasLine(paged, "  UserProfileListRef ref, {"));
    EXPECT_TRUE(hasLine(paged, "  return ref.watch(userprofileRepositoryProvider.notifier).getAll("));
    for (const char *argument : {"    page: page,", "    perPage: perPage,", "    filters: filters,",
                                 "    searchQuery: searchQuery,", "    sortBy: sortBy,", "    ascending: ascending,"})
        EXPECT_TRUE(hasLine(paged, argument)) << argument;
    for (const QString &text : {plain, paged}) {
        EXPECT_TRUE(hasLine(text, "part 'user_profile_providers.g.dart';"));
        EXPECT_TRUE(hasLine(text, "Future<UserProfile> userprofileDetails("));
        EXPECT_TRUE(hasLine(text, "class UserProfileCrudState extends _$UserProfileCrudState {"));
        EXPECT_TRUE(hasLine(text, "        ref.read(userprofileRepositoryProvider.notifier)"));
    }
}

TEST(ProviderGenerator, DeleteReturnsNothing) {
    // The search is limited to the body of delete, because a return of the state elsewhere in the
    // class must not count. Finding the delete call first also shows that the body was really
    // found; on an empty list the second check would pass without proving anything.
    const QStringList remove =
        linesBetween(ProviderGenerator("User", false).generate(), "  Future<void> delete(String id) async {", "  }");
    EXPECT_TRUE(remove.contains("            .delete(id));"));
    EXPECT_FALSE(remove.contains("    return state.valueOrThrow;"));
}

TEST(FixedFiles, HttpServiceImportsTheTypesItUses) {
    const QString text = HttpServiceGenerator().generate();
    EXPECT_TRUE(text.contains("ApiResponse<T>"));
    EXPECT_TRUE(hasLine(text, "import '../models/paginated_response.dart';"));
    EXPECT_TRUE(hasLine(text, "      '🌐 Request: ${options.method} ${options.uri}',"));
    // Counts the awaited Dio calls, so adding or dropping a request of this form needs this number
    // changed too.
    EXPECT_EQ(text.count("      final response = await _dio."), 6);
}

TEST(FixedFiles, ApiTypesHaveNoImportsAndTwoSetsOfStatusGetters) {
    const QString text = ApiTypesGenerator().generate();
    // The class must be the very first text, with no header or blank line before it.
    EXPECT_TRUE(text.startsWith("class ApiResponse<T> {\n"));
    EXPECT_FALSE(text.contains("import "));
    EXPECT_EQ(text.count("  bool get isNoConnection => statusCode == 503;\n"), 2);
}
