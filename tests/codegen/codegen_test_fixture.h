#pragma once

#include "kit/snack_bar_host.h"
#include "models/project.h"
#include "repositories/model_repository.h"
#include "support/await.h"
#include "support/temp_dir.h"
#include "support/test_runtime.h"
#include "support/wait_until.h"

#include <QApplication>
#include <gtest/gtest.h>

// A started runtime over a temporary store (box "models" open) and a
// project that the code generator screens are built for.
struct CodegenFixture : ::testing::Test {
    TempDir documents;
    std::unique_ptr<AppRuntime> runtime = startTestRuntime(documents.path());
    ProjectPtr project = makeProject("1700000000001");

    AppContext &context() { return runtime->context(); }
    ModelRepository repository() { return ModelRepository(*context().store); }

    static ProjectPtr makeProject(const QString &id) {
        return std::make_shared<Project>(id, QStringLiteral("Shop"), QStringLiteral("com.example.shop"), QString(),
                                         QStringLiteral("cA=="), QStringLiteral("ZA=="));
    }
    static QString snackText(QWidget *widget) { return SnackBarHost::of(widget)->currentText(); }
};
