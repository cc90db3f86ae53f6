/*
 * Gives screen tests a real window over a real runtime, with the file picker and dialogs replaced
 * by fakes. SetUp() starts the runtime on the temporary folder, puts the fakes into its context
 * and then builds the window from that context. A test queues picker answers, works on the page
 * the router shows, and reads back titles, dialogs and label texts.
 */
#pragma once

#include "app.h"
#include "app_runtime.h"
#include "platform/file_picker.h"
#include "kit/router.h"
#include "support/await.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "support/test_runtime.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QLabel>
#include <deque>
#include <gtest/gtest.h>

// Answers picker calls from a script and records each title it was asked with.
class ScriptedFilePicker : public FilePicker {
public:
    QCoro::Task<std::optional<QString>> pickDirectory(QString title) override { co_return next(title); }
    QCoro::Task<std::optional<QString>> pickFile(QString title, Kind) override { co_return next(title); }

    std::deque<std::optional<QString>> answers;
    QStringList titles;

private:
    std::optional<QString> next(const QString &title) {
        titles << title;
        // The title is recorded even when no answer is left.
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A window over a fresh store in a temporary folder, with recording dialogs
// and a scripted file picker, animations off.
struct ScreenFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the window goes before the runtime, and both
    // before the fakes and the folder they use.
    TempDir documents;
    ScriptedFilePicker picker;
    RecordingMessageDialogs dialogs;
    std::unique_ptr<AppRuntime> runtime;
    std::unique_ptr<MyApp> window;

    void SetUp() override {
        runtime = startTestRuntime(documents.path());
        context().platform.filePicker = &picker;
        context().platform.dialogs = &dialogs;
        window = std::make_unique<MyApp>(context());
        window->router()->setAnimationsEnabled(false);
        window->resize(1280, 800);
        window->show();
    }

    AppContext &context() { return runtime->context(); }
    QWidget *page() const { return window->router()->currentPage(); }
    template <typename T>
    T *pageAs() const {
        // Null when the current page is of another type.
        return qobject_cast<T *>(page());
    }
    QStringList labelTexts() const {
        QStringList texts;
        // isVisibleTo() asks whether the label would show if the page did, so labels hidden inside
        // the page are left out.
        for (auto *label : page()->findChildren<QLabel *>())
            if (label->isVisibleTo(page())) texts << label->text();
        return texts;
    }
};
