#include "services/code_generator_service.h"

#include "support/captured_output.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(CodeGeneratorRules, Slug) {
    const struct {
        const char *name, *slug;
    } cases[] = {
        {"My Shop App!", "my_shop_app"},
        {"--Hello World--", "hello_world"},
        {"!!!", ""},
        {"Café Ünïcode", "caf_n_code"},
        {"a__b  c", "a_b_c"},
        {"__x", "x"},
        {"Shop 2", "shop_2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodeGeneratorService::slug(QString::fromUtf8(c.name)), QString::fromLatin1(c.slug)) << c.name;
}

TEST(CodeGeneratorRules, FoldersThatAreNeverReplaced) {
    TempDir root;
    // A home two levels down, so that its parent is not the root.
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", root.file(QStringLiteral("users/me")).toUtf8());
    QDir().mkpath(QDir::homePath());
    const QString documents = root.file(QStringLiteral("docs/Pendrel"));
    QDir().mkpath(documents);
    QFile::link(QDir::homePath(), root.file(QStringLiteral("home-link")));
    const struct {
        QString folder;
        const char *why; // empty: may be wiped
    } cases[] = {
        {QString(), "has no folder"},
        {QStringLiteral("  "), "has no folder"},
        {QStringLiteral("projects/app"), "not an absolute path"},
        {QStringLiteral("/"), "filesystem root"},
        {QStringLiteral("/usr/.."), "filesystem root"},
        {QDir::homePath(), "home folder"},
        {QDir::homePath() + QStringLiteral("/"), "home folder"},
        {root.file(QStringLiteral("home-link")), "home folder"},
        {QDir::homePath() + QStringLiteral("/.."), "home folder"},
        {documents, "documents folder"},
        {root.file(QStringLiteral("docs")), "documents folder"},
        {root.file(QStringLiteral("docs/Pendrel/../Pendrel")), "documents folder"},
        {root.file(QStringLiteral("docs/Pendrel/app")), ""},
        {root.file(QStringLiteral("docs/Pendrel-app")), ""},
        {root.file(QStringLiteral("app")), ""},
    };
    for (const auto &c : cases) {
        const QString why = CodeGeneratorService::refusalToReplace(c.folder, documents);
        if (*c.why == '\0')
            EXPECT_EQ(why, QString()) << c.folder.toStdString();
        else
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.why)))
                << c.folder.toStdString() << ": " << why.toStdString();
    }
    qputenv("HOME", savedHome);
}

} // namespace
