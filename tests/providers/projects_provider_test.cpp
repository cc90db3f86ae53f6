/*
 * Exercises the list of projects together with the box it is stored in. Each change goes to the
 * box first and is then published as a new list, so tests hold on to an earlier list and compare
 * it with the current one. Comparisons of lists and projects are by pointer, which tells a
 * republished list from an untouched one and a shared project from a copy. Some tests reopen the
 * store or build a second catalogue to see what was really stored.
 */
#include "providers/projects_provider.h"
#include "store/store_test_support.h"

#include "base/errors.h"
#include "support/await.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// The catalogue's first build waits for the box, which opens off the main thread.
void waitUntilBuilt(const Projects &projects) {
    // The result is not checked here; a wait that ran out leaves the status at Loading, and the
    // caller's next check on it fails.
    waitUntil([&projects] { return projects.status() != Projects::Status::Loading; });
}

class ProjectsTest : public ::testing::Test {
protected:
    void SetUp() override { waitUntilBuilt(projects); }
    QStringList names(const ProjectList &list) {
        QStringList result;
        for (const auto &p : *list) result.append(p->name);
        return result;
    }
    // Declared before projects, which keeps using the store: members are built in this order and
    // destroyed in reverse.
    StoreFixture f;
    Projects projects{*f.store};
};

TEST_F(ProjectsTest, StartsEmptyAndAddedProjectGetsKeyZero) {
    ASSERT_EQ(projects.status(), Projects::Status::Data);
    const ProjectList before = projects.list();
    EXPECT_TRUE(before->empty());
    int published = 0;
    // Connected before the add, so the count of 1 means one publication for one change.
    QObject::connect(&projects, &Projects::stateChanged, [&published] { ++published; });
    const auto project = makeProject("first");
    await(projects.addProject(project));
    EXPECT_EQ(published, 1);
    ASSERT_EQ(projects.list()->size(), 1u);
    EXPECT_EQ(projects.list()->front(), project);
    EXPECT_EQ(project->storeKey(), 0u);
    EXPECT_TRUE(before->empty()); // a published list is never changed
    EXPECT_EQ(await(projectProvider(*f.store, 0)), project);
    EXPECT_EQ(await(projectProvider(*f.store, 7)), nullptr);
    EXPECT_EQ(await(projectProvider(*f.store, -1)), nullptr);
}

TEST_F(ProjectsTest, DeletingTheMiddleOfThreeKeepsTheOthersInOrder) {
    std::vector<ProjectPtr> added;
    for (const char *name : {"one", "two", "three"}) {
        added.push_back(makeProject(name));
        await(projects.addProject(added.back()));
    }
    await(projects.deleteProject(added[1]));
    EXPECT_EQ(names(projects.list()), QStringList({"one", "three"}));
    EXPECT_FALSE(added[1]->key().has_value());
    // The first deletion took the key away, so the same object now counts as not stored.
    EXPECT_THROW(await(projects.deleteProject(added[1])), Exception);

    // A fresh catalogue reads the same from the box.
    Projects again(*f.store);
    EXPECT_EQ(names(again.list()), QStringList({"one", "three"}));
    EXPECT_EQ(again.list()->at(1), added[2]);
}

TEST_F(ProjectsTest, UpdatePublishesANewListOfTheSameObjects) {
    const auto project = makeProject("before");
    await(projects.addProject(project));
    const ProjectList old = projects.list();
    project->name = "after";
    project->devFirebaseProjectId = "dev-1";
    await(projects.updateProject(project));
    EXPECT_NE(projects.list(), old);
    EXPECT_EQ(projects.list()->front(), project);

    // Closing and reopening forces a read from disk. Without it the lookup could hand back the
    // object edited above and hide a missing write.
    await(f.store->closeAll());
    f.reopenStore();
    const auto stored = await(projectProvider(*f.store, 0));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, "after");
    EXPECT_EQ(stored->devFirebaseProjectId, QString("dev-1"));
}

TEST_F(ProjectsTest, OperationsOnUnstoredProjectsFailAndPublishNothing) {
    const ProjectList before = projects.list();
    EXPECT_THROW(await(projects.updateProject(makeProject("never added"))), Exception);
    EXPECT_EQ(projects.list(), before);
}

TEST_F(ProjectsTest, FailedDiskWriteLeavesTheListAndTheBoxAsTheyWere) {
    await(projects.addProject(makeProject("kept")));
    const ProjectList before = projects.list();
    const auto box = await(projectBoxProvider(*f.store));
    // Refuse any growth of the box file for this one write.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error instead, so it must be set before the limit.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    // The limit equals the current size, so even one appended byte is refused.
    tight.rlim_cur = rlim_t(box->fileSize());
    setrlimit(RLIMIT_FSIZE, &tight);
    const auto project = makeProject("too big");
    // EXPECT, not ASSERT: the lines that restore the limit and the handler must run even if this
    // fails.
    EXPECT_THROW(await(projects.addProject(project)), Exception);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(projects.list(), before);
    EXPECT_EQ(box->length(), 1);
    EXPECT_FALSE(project->isInBox());
    // The same object can be added again, because the failed attempt left no key on it.
    await(projects.addProject(project));
    EXPECT_EQ(names(projects.list()), QStringList({"kept", "too big"}));
}

TEST(ProjectsBuild, UnreadableBoxGivesTheErrorState) {
    StoreFixture f;
    // Written before the catalogue exists, as reading starts in its constructor.
    f.dir.write("projects.pdrl", rawFrame(QByteArray("\x00\x00\x00\x00\x00\x0c", 6)));
    Projects projects(*f.store);
    // A small file may be read before the constructor returns: loading or failed, never with data.
    EXPECT_NE(projects.status(), Projects::Status::Data);
    waitUntilBuilt(projects);
    EXPECT_EQ(projects.status(), Projects::Status::Error);
    EXPECT_FALSE(projects.list());
    EXPECT_THROW(std::rethrow_exception(projects.error()), Exception);
    EXPECT_THROW(await(projects.addProject(makeProject("x"))), Exception);
}

} // namespace
