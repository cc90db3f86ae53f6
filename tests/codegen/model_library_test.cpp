/*
 * Checks what happens to model definitions from saving to export. The ModelLibraryTest cases save
 * through ModelRepository into the box "models", then read back either with direct queries or
 * through ProjectModels, a live list for one project that signals changes. The exporter cases need
 * no store: ProjectExporter::plan turns definitions into a list of files and skipped outputs, and
 * that plan is then handed to existingFiles and write with a target folder. Store calls go through
 * await, so each one has finished before the next line looks at its effect.
 */
#include "base/errors.h"
#include "models/model_definition.h"
#include "models/model_definition_hive.h"
#include "repositories/model_repository.h"
#include "repositories/project_exporter.h"
#include "repositories/project_models.h"
#include "store/store_test_support.h"
#include "support/await.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Only id, name and route vary between tests; the other settings are fixed, so two calls with the
// same arguments give equal definitions, which the reopening test relies on. Leaving out the route
// stores std::nullopt, not an empty string.
ModelDefinition model(const QString &id, const QString &name, std::optional<QString> route = std::nullopt) {
    ModelDefinition m;
    m.id = id;
    m.name = name;
    m.apiRoute = std::move(route);
    m.jsonSchema = nlohmann::ordered_json::parse(R"({"id": 1, "name": "Example"})");
    m.useFreezed = true;
    m.usePagination = true;
    m.generatedFiles = {"model", "repository", "providers", "form", "list"};
    return m;
}

// Keeps the order of the input, so comparing the result also checks the sorting.
QStringList names(const std::vector<ModelDefinition> &models) {
    QStringList result;
    for (const auto &m : models) result << m.name;
    return result;
}

// repo is built from *f.store, so f has to stay declared before it. The box is opened in SetUp
// because the repository reads and writes it without opening it first.
struct ModelLibraryTest : ::testing::Test {
    StoreFixture f;
    ModelRepository repo{*f.store};
    void SetUp() override { await(f.store->openBox<ModelDefinitionHive>("models")); }
};

} // namespace

TEST(ModelDefinitionTest, IdIsLocalTimeWithMicroseconds) {
    // The anchors make the whole id match: 2024-01-02T00:00:00.000000 passes, while a trailing Z
    // or a fraction of three digits would not.
    EXPECT_TRUE(
        QRegularExpression(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}$)").match(ModelDefinition::newId()).hasMatch());
}

TEST_F(ModelLibraryTest, SavedDefinitionsComeBackPerProjectInKeyOrderAndSurviveReopening) {
    // Saved out of key order on purpose: insertion order would give Order, User, but the ids sort
    // User (01-01) before Order (01-02).
    await(repo.saveModel(model("2024-01-02T00:00:00.000000", "Order", "/api/orders"), "p1"));
    await(repo.saveModel(model("2024-01-01T00:00:00.000000", "User"), "p1"));
    await(repo.saveModel(model("2024-01-03T00:00:00.000000", "Other"), "p2"));
    EXPECT_EQ(names(repo.getProjectModels("p1")), QStringList({"User", "Order"}));
    EXPECT_EQ(names(repo.getProjectModels("p2")), QStringList({"Other"}));

    // The store is closed before it is reopened, so the values below come from what was written. A
    // new repository is made because repo was built from the store as it was before.
    await(f.store->closeAll());
    f.reopenStore();
    await(f.store->openBox<ModelDefinitionHive>("models"));
    const auto reread = ModelRepository(*f.store).getProjectModels("p1");
    ASSERT_EQ(reread.size(), 2u);
    // Compares the whole definition, so a field lost in storage fails here even if the name
    // survived.
    EXPECT_EQ(reread[1], model("2024-01-02T00:00:00.000000", "Order", "/api/orders"));
    EXPECT_EQ(reread[0].apiRoute, std::nullopt);
}

TEST_F(ModelLibraryTest, SavingUnderTheSameIdReplaces) {
    await(repo.saveModel(model("a", "User"), "p1"));
    await(repo.saveModel(model("a", "Person"), "p1"));
    EXPECT_EQ(names(repo.getProjectModels("p1")), QStringList({"Person"}));
}

TEST_F(ModelLibraryTest, NameCheckIgnoresCaseAndOtherProjects) {
    await(repo.saveModel(model("a", "user"), "p1"));
    EXPECT_TRUE(repo.modelNameExists("User", "p1"));
    EXPECT_TRUE(repo.modelNameExists("USER", "p1"));
    EXPECT_FALSE(repo.modelNameExists("User", "p2"));
    EXPECT_FALSE(repo.modelNameExists("Users", "p1"));
}

TEST_F(ModelLibraryTest, LiveListFollowsEveryChangeWithoutLeaksAcrossProjects) {
    std::unique_ptr<ProjectModels> p1(repo.watchProjectModels("p1"));
    std::unique_ptr<ProjectModels> p2(repo.watchProjectModels("p2"));
    int p1Lists = 0;
    // Connected after the list exists, so the count covers later changes only: one for saving "a",
    // one for saving "b".
    QObject::connect(p1.get(), &ProjectModels::changed, [&p1Lists] { ++p1Lists; });
    EXPECT_TRUE(p1->models().empty());

    await(repo.saveModel(model("a", "User"), "p1"));
    await(repo.saveModel(model("b", "Post"), "p2"));
    EXPECT_EQ(names(p1->models()), QStringList({"User"}));
    EXPECT_EQ(names(p2->models()), QStringList({"Post"}));
    EXPECT_EQ(p1Lists, 2); // a change of another project's model still yields a (same) list

    // Reuses the id "a", so the live list must swap User for Customer instead of showing both.
    await(repo.saveModel(model("a", "Customer"), "p1"));
    EXPECT_EQ(names(p1->models()), QStringList({"Customer"}));
    await(repo.deleteModel("a"));
    EXPECT_TRUE(p1->models().empty());
    EXPECT_EQ(names(p2->models()), QStringList({"Post"}));
    EXPECT_FALSE(p1->hasError());
}

TEST(ProjectModelsTest, AClosedBoxIsAnErrorThatRetryClears) {
    StoreFixture f;
    // Built before the box is opened, which puts the list into its error state; opening the box
    // alone is not what the test relies on, retry() is called to read again.
    ProjectModels list(*f.store, "p1");
    EXPECT_TRUE(list.hasError());
    await(f.store->openBox<ModelDefinitionHive>("models"));
    list.retry();
    EXPECT_FALSE(list.hasError());
    EXPECT_TRUE(list.models().empty());
}

// Export -------------------------------------------------------------------

TEST(ProjectExporterTest, WritesEachModelsChosenOutputsAndTheSharedFilesOnce) {
    // Both models ask for "http_service", yet services/http_service.dart may appear once only. The
    // user's six outputs give seven paths, as models/paginated_response.dart comes with them; the
    // post adds just its model file, making eight.
    ModelDefinition user = model("a", "UserProfile", "/api/users");
    user.generatedFiles = {"model", "repository", "providers", "http_service", "form", "list"};
    ModelDefinition post = model("b", "Post"); // no route: its repository is empty
    post.generatedFiles = {"model", "repository", "http_service"};
    const auto plan = ProjectExporter::plan({user, post});
    QStringList paths;
    for (const auto &file : plan.files) paths << file.path;
    EXPECT_EQ(paths, QStringList({"models/user_profile.dart", "models/user_profile_repository.dart",
                                  "models/user_profile_providers.dart", "services/http_service.dart",
                                  "models/paginated_response.dart", "models/user_profile_form.dart",
                                  "models/user_profile_list.dart", "models/post.dart"}));
    EXPECT_EQ(plan.skipped, QStringList({"Post: Repository (no API route)"}));

    TempDir dir;
    // Puts a file where the plan will write. existingFiles must report it without the other seven,
    // and write then replaces it: "mine" would satisfy neither half of the check below.
    dir.write("models/post.dart", "mine");
    EXPECT_EQ(ProjectExporter::existingFiles(dir.path(), plan), QStringList({"models/post.dart"}));
    EXPECT_EQ(ProjectExporter::write(dir.path(), plan).size(), 8u);
    EXPECT_TRUE(dir.read("models/post.dart").startsWith("import") ||
                dir.read("models/post.dart").contains("class Post"));
    EXPECT_TRUE(dir.read("models/user_profile_repository.dart").contains("/api/users"));
}

TEST(ProjectExporterTest, RefusesNamesTheGeneratorRefusesOrThatCollide) {
    struct Case {
        std::vector<QString> names;
        const char *message;
    };
    // The last case holds two names that differ, but lead to the same file name once converted, so
    // the clash shows only when paths are compared.
    const std::vector<Case> cases = {
        {{"../../etc/x"}, "is not a valid Dart class name"},
        {{".hidden"}, "is not a valid Dart class name"},
        {{"a\\b"}, "is not a valid Dart class name"},
        {{"Post", "class"}, "is a word Dart reserves"},
        {{"Order__Line"}, "has two in a row"},
        {{"User", "user"}, "would both write models/user.dart"},
    };
    // A plan that returns normally is a failure. ADD_FAILURE does not end the test, so the
    // remaining cases still run.
    for (const Case &c : cases) {
        std::vector<ModelDefinition> models;
        for (const QString &name : c.names) models.push_back(model(name, name));
        try {
            ProjectExporter::plan(models);
            ADD_FAILURE() << c.message;
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
}
