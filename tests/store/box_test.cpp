/*
 * Drives a box through the store and checks its index, its file and the objects bound to it: key
 * order and numbering, recovery of damaged files, compaction, change events and closing. Many
 * tests follow one path: write records, drop the box pointer, call reopenStore, open again and
 * compare what was read from disk with what was written. The pointer is dropped first so that the
 * next opening works from the file and not on a box still in use.
 */
#include "store/box.h"
#include "models/model_definition_hive.h"
#include "store/store_json.h"
#include "store_test_support.h"

#include "base/errors.h"
#include "support/await.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class BoxTest : public ::testing::Test {
protected:
    std::shared_ptr<Box> open(const QString &name = QStringLiteral("projects")) {
        return await(f.store->openBox<Project>(name));
    }
    // The bytes are in the file when this returns, because the QFile destructor closes and flushes
    // it. A failed ASSERT leaves only this helper; the test goes on, marked as failed.
    void writeFile(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QStringList names(const Box &box) {
        QStringList result;
        for (const auto &p : box.valuesAs<Project>()) result.append(p->name);
        return result;
    }

    StoreFixture f;
};

TEST_F(BoxTest, FirstOpeningCreatesTheFilesAndAnEmptyBox) {
    // The name is lowered, so openings under both spellings give one box. box<T> gets an open box
    // without waiting and throws StateError both for another record type and for a box that is not
    // open.
    const auto box = open(QStringLiteral("Projects"));
    EXPECT_EQ(box->name(), "projects");
    EXPECT_EQ(box->length(), 0);
    EXPECT_TRUE(QFileInfo::exists(f.boxFile("projects")));
    EXPECT_TRUE(QFileInfo::exists(f.dir.file("projects.lock")));
    EXPECT_EQ(await(f.store->openBox<Project>(QStringLiteral("projects"))), box);
    EXPECT_EQ(f.store->box<Project>(QStringLiteral("projects")), box);
    EXPECT_THROW(f.store->box<ModelDefinitionHive>(QStringLiteral("projects")), StateError);
    EXPECT_THROW(f.store->box<Project>(QStringLiteral("models")), StateError);
}

// The next key follows from the frames in the file, those of removed records included. After the
// first reopening the highest key is still 2; compaction leaves the frame of key 0, so after the
// second one the next add gets 1.
TEST_F(BoxTest, AutoIncrementNeverReusesKeysWhileOpenAndAfterReopenUntilCompacted) {
    auto box = open();
    EXPECT_EQ(await(box->add(makeProject("a"))), 0u);
    EXPECT_EQ(await(box->add(makeProject("b"))), 1u);
    await(box->remove(1u));
    EXPECT_EQ(await(box->add(makeProject("c"))), 2u);
    await(box->remove(2u));

    // The frames of keys 1 and 2 are still in the file.
    box.reset();
    f.reopenStore();
    box = open();
    EXPECT_EQ(box->highestIntKey(), 2);
    await(box->compact());

    box.reset();
    f.reopenStore();
    box = open();
    EXPECT_EQ(names(*box), QStringList({"a"}));
    EXPECT_EQ(await(box->add(makeProject("d"))), 1u);
}

// Integer keys come before text keys, whatever the order of the puts: 3, 7, "a" and "b" hold 4, 2,
// 3 and 1.
TEST_F(BoxTest, ValuesFollowKeyOrder) {
    auto box = await(f.store->openBox(QStringLiteral("mixed")));
    await(box->put(StoreKey("b"), StoreValue(1)));
    await(box->put(StoreKey(7u), StoreValue(2)));
    await(box->put(StoreKey("a"), StoreValue(3)));
    await(box->put(StoreKey(3u), StoreValue(4)));
    const auto expectOrder = [](const Box &b) {
        std::vector<std::int64_t> v;
        for (const StoreValue &x : b.values()) v.push_back(*x.get<std::int64_t>());
        EXPECT_EQ(v, (std::vector<std::int64_t>{4, 2, 3, 1}));
    };
    expectOrder(*box);
    box.reset();
    f.reopenStore();
    expectOrder(*await(f.store->openBox(QStringLiteral("mixed"))));
}

TEST_F(BoxTest, ProjectReadsBackFieldForField) {
    auto box = open();
    auto project = makeProject("Full");
    project->devFirebaseProjectId = "dev-fb";
    project->prodWebAppId = "web";
    project->isAuthEnabledProd = true;
    project->isAdMobEnabledProd = true;
    project->googleClientIdDev = "";
    project->appleAuthConfigProd = AppleAuthConfig("s", "t", "k");
    project->shaCertificatesDev = SHACertificates("aa", "bb");
    project->adMobConfigDev = AdMobConfig("android", "ios");
    project->projectNumber = "42";
    await(box->add(project));
    // Records compare by identity, so the JSON text of both objects stands in for a comparison of
    // their fields.
    const QString dumped = QString::fromStdString(StoreJson::describe(StoreValue(project), f.store->registry()).dump());

    box.reset();
    f.reopenStore();
    const auto back = open()->getAs<Project>(0u);
    ASSERT_TRUE(back);
    EXPECT_NE(back, project);
    EXPECT_EQ(QString::fromStdString(StoreJson::describe(StoreValue(back), f.store->registry()).dump()), dumped);
    EXPECT_FALSE(back->isAdMobEnabledDev);
    EXPECT_EQ(back->googleClientIdDev, QString(""));
    EXPECT_FALSE(back->googleClientIdProd.has_value());
    ASSERT_TRUE(back->adMobConfigDev);
    EXPECT_EQ(back->adMobConfigDev->iosAppId, "ios");
    EXPECT_TRUE(back->adMobConfigDev->testDeviceIds.isEmpty());
}

// Only the damaged frames are lost: the intact ones behind them are read,
// the dropped bytes are kept in a file beside the box, and the box file is
// rewritten without them.
TEST_F(BoxTest, DamageLosesOnlyTheDamagedFramesAndSetsTheirBytesAside) {
    const QString icon(2000, u'i'); // long enough to stay in the mapped file
    auto box = open();
    std::vector<QByteArray> frames;
    for (const char *name : {"a", "b", "c", "d", "e"}) {
        const qint64 before = box->fileSize();
        auto project = makeProject(name);
        project->prodIcon = icon;
        await(box->add(project));
        frames.push_back(f.boxBytes("projects").mid(before));
    }
    const QByteArray whole = f.boxBytes("projects");
    const qsizetype b = frames[0].size(); // where frame "b" starts
    box.reset();

    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList kept;
        QByteArray setAside;
    };
    QByteArray flippedBody = whole;
    // One changed bit in the body leaves the length right, so the checksum has to find the damage.
    flippedBody[b + frames[1].size() / 2] = char(flippedBody[b + frames[1].size() / 2] ^ 1);
    QByteArray flippedLength = whole;
    flippedLength[b] = char(flippedLength[b] ^ 1); // still a plausible length, one byte off
    const QByteArray garbage("\x30\x00\x00\x00junk", 8);
    const std::vector<Case> cases = {
        {"flipped byte in a middle frame", flippedBody, {"a", "c", "d", "e"}, flippedBody.mid(b, frames[1].size())},
        {"flipped byte in a length field", flippedLength, {"a", "c", "d", "e"}, flippedLength.mid(b, frames[1].size())},
        {"torn tail", whole.left(whole.size() - 5), {"a", "b", "c", "d"}, frames[4].left(frames[4].size() - 5)},
        {"garbage appended", whole + garbage, {"a", "b", "c", "d", "e"}, garbage},
    };
    QStringList setAsidePaths;
    for (const Case &c : cases) {
        // The old store must let go of the box before its file is replaced underneath.
        box.reset();
        f.reopenStore();
        writeFile(f.boxFile("projects"), c.bytes);
        testing::internal::CaptureStdout();
        box = open();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Recovering corrupted box.\n") << c.what;
        EXPECT_EQ(names(*box), c.kept) << c.what;
        ASSERT_TRUE(box->recovery()) << c.what;
        const BoxRecovery &recovery = *box->recovery();
        EXPECT_EQ(recovery.lostFrames, 1) << c.what;
        EXPECT_EQ(recovery.keptFrames, c.kept.size()) << c.what;
        QFile setAside(recovery.setAsidePath);
        ASSERT_TRUE(setAside.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(setAside.readAll(), c.setAside) << c.what;
        EXPECT_FALSE(setAsidePaths.contains(recovery.setAsidePath)) << c.what << ": an earlier file was overwritten";
        setAsidePaths.append(recovery.setAsidePath);
        // What was set aside and what stayed add up to the damaged file: no byte is lost or kept
        // twice.
        EXPECT_EQ(QFileInfo(f.boxFile("projects")).size(), c.bytes.size() - c.setAside.size()) << c.what;

        // The index's offsets follow the rewritten file: a write and a compaction
        // after it keep every record, and the texts read before still hold.
        const auto loaded = box->valuesAs<Project>();
        const auto z = makeProject("z");
        await(box->add(z));
        // Writes a second frame for the same key, so that the compaction has an obsolete one to
        // drop.
        await(z->save());
        await(box->compact());
        box.reset();
        f.reopenStore();
        box = open();
        EXPECT_EQ(names(*box), c.kept + QStringList{"z"}) << c.what;
        EXPECT_FALSE(box->recovery()) << c.what;
        EXPECT_EQ(loaded.back()->prodIcon.toString(), icon) << c.what;
    }
}

// The box file decides: if it exists, the compaction file is a leftover and is deleted; if it is
// missing, the compaction file takes its place.
TEST_F(BoxTest, LeftoverCompactionFileIsDeletedOrRestored) {
    auto box = open();
    await(box->add(makeProject("a")));
    const QByteArray bytes = f.boxBytes("projects");
    const QString compaction = f.boxFile("projects") + "c";
    box.reset();
    f.reopenStore();

    writeFile(compaction, QByteArray("junk"));
    box = open();
    EXPECT_FALSE(QFileInfo::exists(compaction));
    EXPECT_EQ(names(*box), QStringList({"a"}));

    box.reset();
    f.reopenStore();
    QFile::remove(f.boxFile("projects"));
    writeFile(compaction, bytes);
    testing::internal::CaptureStdout();
    box = open();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Restoring compacted file.\n");
    EXPECT_FALSE(QFileInfo::exists(compaction));
    EXPECT_EQ(names(*box), QStringList({"a"}));
}

// The add writes 1 frame; each save appends another and makes one obsolete. After 60 saves there
// are 61 frames, 60 of them obsolete, and nothing happens yet. The 61st save goes over the limit,
// and its await returns after the compaction to one frame. The frames are equally long because the
// project is unchanged.
TEST_F(BoxTest, SixtyOneOverwritesTriggerCompactionToOneFrame) {
    auto box = open();
    const auto project = makeProject("p");
    await(box->add(project));
    const qint64 frameSize = box->fileSize();
    for (int i = 0; i < 60; ++i) await(project->save());
    EXPECT_EQ(box->deletedEntries(), 60);
    EXPECT_EQ(box->fileSize(), 61 * frameSize);
    await(project->save());
    EXPECT_EQ(box->deletedEntries(), 0);
    EXPECT_EQ(box->fileSize(), frameSize);
    EXPECT_EQ(QFileInfo(f.boxFile("projects")).size(), frameSize);
    // The index's offsets point into the new file: later writes and reopening agree.
    project->name = "after";
    await(project->save());
    box.reset();
    f.reopenStore();
    EXPECT_EQ(names(*open()), QStringList({"after"}));
}

TEST_F(BoxTest, LoadedTextsOutliveCompactionClosingAndTheFile) {
    auto box = open();
    const QString icon(30000, u'i');
    for (const char *name : {"a", "b"}) {
        auto project = makeProject(name);
        project->prodIcon = icon;
        await(box->add(project));
    }
    // Reopening makes valuesAs return objects read from the file instead of those added above,
    // whose texts never came from it.
    box.reset();
    f.reopenStore();
    box = open();
    const auto loaded = box->valuesAs<Project>();
    ASSERT_EQ(loaded.size(), 2u);
    // Compaction renames a new file over the one the loaded texts came from.
    const auto other = makeProject("c");
    await(box->add(other));
    // The 61 obsolete frames of "c" start the compaction, which the count of 0 below confirms.
    for (int i = 0; i < 61; ++i) await(other->save());
    EXPECT_EQ(box->deletedEntries(), 0);
    box.reset();
    f.reopenStore();
    // Removing the name does not unmap the file: its bytes remain for as long as a loaded text
    // keeps the mapping.
    QFile::remove(f.boxFile("projects"));
    EXPECT_EQ(loaded[0]->name, "a");
    EXPECT_EQ(loaded[1]->name, "b");
    EXPECT_EQ(loaded[1]->prodIcon.toString(), icon);
}

TEST_F(BoxTest, LoadingCountsObsoleteEntries) {
    auto box = open();
    const auto project = makeProject("p");
    await(box->add(project));
    for (int i = 0; i < 10; ++i) await(project->save());
    await(box->add(makeProject("q")));
    await(box->remove(1u));
    box.reset();
    f.reopenStore();
    // The 10 older frames of p and the frame of q make 11; the deletion frame that removed q is
    // not counted.
    EXPECT_EQ(open()->deletedEntries(), 11);
}

TEST_F(BoxTest, StoredObjectsAreBoundAndUnbound) {
    auto box = open();
    const auto first = makeProject("first");
    EXPECT_FALSE(first->key().has_value());
    try {
        await(first->save());
        ADD_FAILURE() << "saved outside a box";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "This object is currently not in a box.");
    }
    await(box->add(first));
    EXPECT_EQ(first->storeKey(), 0u);
    EXPECT_EQ(first->box(), box.get());
    // A bound object has one box and one key, so the same object under another key is refused, as
    // is adding it to another box. That refusal leaves no entry behind: the other box stays empty.
    EXPECT_THROW(await(box->put(5u, first)), StateError);
    auto other = await(f.store->openBox<Project>(QStringLiteral("others")));
    EXPECT_THROW(await(other->add(first)), StateError);
    EXPECT_EQ(other->length(), 0);

    // Replacing the entry with another object unbinds the first.
    const auto second = makeProject("second");
    await(box->put(0u, second));
    EXPECT_FALSE(first->isInBox());
    EXPECT_EQ(second->storeKey(), 0u);
    await(box->remove(0u));
    EXPECT_FALSE(second->isInBox());
    EXPECT_THROW(await(second->save()), Exception);
}

TEST_F(BoxTest, WatchSendsEventsWhenTheIndexChanges) {
    auto box = open();
    std::vector<std::pair<QString, bool>> events;
    bool sawNewValue = false;
    QObject::connect(box.get(), &Box::changed, [&](const BoxEvent &e) {
        events.emplace_back(e.key.toString(), e.deleted);
        // Asking the box from inside the handler shows that the index already holds the key when
        // the signal is sent.
        sawNewValue = sawNewValue || (!e.deleted && box->containsKey(e.key));
    });
    await(box->add(makeProject("a")));
    await(box->remove(0u));
    await(box->remove(0u)); // absent: nothing written, nothing sent
    EXPECT_EQ(events, (std::vector<std::pair<QString, bool>>{{"0", false}, {"0", true}}));
    EXPECT_TRUE(sawNewValue);
}

TEST_F(BoxTest, WriteIssuedFromAChangeHandlerIsWrittenAfterTheFirst) {
    auto box = await(f.store->openBox(QStringLiteral("chain")));
    QObject::connect(box.get(), &Box::changed, [&box](const BoxEvent &e) {
        // This put runs inside the signal of the first put and is not awaited. Its own event has
        // another key, so the handler does not call itself without end. Reopening must find both
        // records.
        if (e.key == StoreKey("first")) box->put(StoreKey("second"), StoreValue(2));
    });
    await(box->put(StoreKey("first"), StoreValue(1)));
    box.reset();
    f.reopenStore();
    box = await(f.store->openBox(QStringLiteral("chain")));
    EXPECT_EQ(box->length(), 2);
    // Frames are in call order: "first" at offset 0.
    const QByteArray bytes = f.boxBytes("chain");
    // Bytes 0 to 3 are the frame length and byte 4 is the key type, so the key's length byte is at
    // offset 5 with the text behind it. The literal is split because the f of "first" would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(bytes.mid(5, 6), QByteArray("\x05"
                                          "first",
                                          6));
}

TEST_F(BoxTest, ClosedBoxRefusesOperationsAndReleasesTheLock) {
    auto box = open();
    await(box->close());
    EXPECT_FALSE(QFileInfo::exists(f.dir.file("projects.lock")));
    EXPECT_FALSE(f.store->isBoxOpen(QStringLiteral("projects")));
    try {
        await(box->add(makeProject("a")));
        ADD_FAILURE() << "wrote to a closed box";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Box has already been closed.");
    }
    EXPECT_THROW(box->values(), Exception);
    // The closed box is still held by its pointer, so its address cannot be reused and the
    // comparison really shows a new object.
    EXPECT_NE(open(), box);
}

// A model whose sample nests deeper than the decoder reads is refused when
// stored, so that the box can still be opened afterwards.
TEST_F(BoxTest, ValueTooDeepToReadIsNotStored) {
    nlohmann::ordered_json sample = nlohmann::ordered_json::array();
    // Gives 601 nested arrays, past the 512 levels the store format allows. array() is spelled out
    // so that each step wraps the last value in a new list.
    for (int i = 0; i < 600; ++i) sample = nlohmann::ordered_json::array({sample});
    auto models = await(f.store->openBox<ModelDefinitionHive>(QStringLiteral("models")));
    await(models->put(StoreKey(QStringLiteral("kept")),
                      std::make_shared<ModelDefinitionHive>("kept", "Kept", std::nullopt,
                                                            nlohmann::ordered_json{{"a", 1}}, false, false,
                                                            QStringList(), "p")));
    const QByteArray before = f.boxBytes("models");
    const auto deep = std::make_shared<ModelDefinitionHive>(
        "deep", "Deep", std::nullopt, nlohmann::ordered_json{{"a", sample}}, false, false, QStringList(), "p");
    EXPECT_THROW(await(models->put(StoreKey(QStringLiteral("deep")), deep)), RangeError);
    EXPECT_FALSE(models->containsKey(StoreKey(QStringLiteral("deep"))));
    EXPECT_EQ(f.boxBytes("models"), before);
    await(models->close());
    // Reopening decodes the file, so a length of 1 shows that the refused record left nothing
    // behind that breaks it.
    EXPECT_EQ(await(f.store->openBox<ModelDefinitionHive>(QStringLiteral("models")))->length(), 1);
}

// The body is an integer key 0, type byte 0x20 for a Project, a count of 1 and field 0 as a text
// of one byte. Its checksum is valid, so this is no damage to recover from: the opening fails with
// TypeError, and neither an open box nor the lock file may remain.
TEST_F(BoxTest, RecordWithAMissingRequiredFieldFailsTheOpening) {
    // A Project frame with only field 0.
    const QByteArray frame = rawFrame(QByteArray("\x00\x00\x00\x00\x00\x20\x01\x00\x04\x01\x00\x00\x00x", 14));
    QDir().mkpath(f.dir.path());
    writeFile(f.boxFile("projects"), frame);
    EXPECT_THROW(open(), TypeError);
    EXPECT_FALSE(f.store->isBoxOpen(QStringLiteral("projects")));
    EXPECT_FALSE(QFileInfo::exists(f.dir.file("projects.lock")));
}

} // namespace
