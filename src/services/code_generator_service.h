#pragma once

#include "base/errors.h"
#include "base/settings.h"
#include "environment_managers/process_stopper.h"
#include "models/project.h"
#include "services/command_executor_service.h"
#include "services/firebase_management_api.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

// Turns a project record into an app project in the project's folder F:
// checks the tools, clones the template repository into a new folder beside
// F and puts that in F's place (the old contents go to the trash, the Android
// upload key comes along), runs the packaged scripts and the SDK's commands,
// copies the launcher icons and writes the Firebase configuration files of
// both environments. Sixteen steps in a fixed order; every command goes
// through CommandExecutorService with each argument quoted, and every line
// reaches onOutput. A failure before the new folder is in place leaves F as
// it was.
//
// Holds only copies of its collaborators: a run keeps going (and keeps its own
// copies) when the object that started it goes away.
class CodeGeneratorService {
public:
    static constexpr int stepCount = 16;
    // Called as each step begins, with its number (1..16) and title.
    using OnStep = std::function<void(int step, const QString &title)>;

    // `firebase` fetches the apps' configuration files in step 14; the
    // settings give the template repository and the documents folder, where
    // step 7 writes the icon files.
    CodeGeneratorService(FirebaseManagementApi firebase, Settings settings);

    // Whether a run starts its log with the commands' environment and search
    // path (on by default; the command line shows them only when asked).
    void setLogsEnvironment(bool logs) { m_logsEnvironment = logs; }

    // Runs the sixteen steps; "Step N of 16: <title>" goes to onOutput (and
    // onStep) as each begins. Fails with the first failing step's error, or
    // with Stopped once `stopper` was stopped: the running child is ended,
    // a request in flight is abandoned, no later step runs.
    QCoro::Task<void> generateProject(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper = {},
                                      OnStep onStep = {}) const;
    // Fetches both environments' configuration files again and rewrites them
    // in F (dev first; a failure in prod leaves the dev files written).
    QCoro::Task<void> regenerateFirebaseFiles(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper = {}) const;

    // The two actions of the generate-code screen as a user starts them: the
    // operation above and then its closing line, green on success (followed by
    // the run's notes: where the old contents went, what was not generated
    // here), red ("\n❌ ...") with the error's text on failure. Never throw.
    QCoro::Task<bool> generateCode(ProjectPtr project, OnOutput onOutput, ProcessStopper stopper = {},
                                   OnStep onStep = {}) const;
    QCoro::Task<bool> regenerateFirebaseAction(ProjectPtr project, OnOutput onOutput,
                                               ProcessStopper stopper = {}) const;

    // The project-name slug: lower case, every run of characters other than
    // a-z and 0-9 replaced by one "_", no "_" at either end.
    static QString slug(const QString &name);
    // Why the project folder must not be replaced (empty, relative, the root,
    // the home folder or the documents folder or one holding them), or empty
    // text when it may be.
    static QString refusalToReplace(const QString &folder, const QString &documentsDir);
    // The title of step 1..16.
    static QString stepTitle(int step);

private:
    FirebaseManagementApi m_firebase;
    Settings m_settings;
    bool m_logsEnvironment = true;
};
