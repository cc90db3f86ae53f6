#pragma once

#include "environment_managers/process_stopper.h"
#include "models/project.h"
#include "services/code_generator_service.h"

#include <QPointer>
#include <QWidget>

struct SectionContext;
class GenerateCodeHeader;
class TerminalLog;
class TerminalOutputWidget;

// The workspace section that turns the project into an app project on disk
// ("Generate Code": the whole set-up pipeline) or only rewrites the Firebase
// configuration files of both environments ("Regenerate Firebase Files"),
// following each run in its terminal log. The two actions run independently;
// each starts by emptying the log, and each can be stopped. Runs the Google
// connection check when it opens.
//
// A run outlives the section: when the section is removed mid-run the run
// goes on, and its later lines and its end are dropped.
class GenerateCodeSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int followMs = 300;

    GenerateCodeSection(const SectionContext &context, QWidget *parent = nullptr);

    void generateCode();
    void regenerateFirebaseFiles();
    void stopGenerating();
    void stopRegenerating();

    bool isGenerating() const { return m_generating; }
    bool isRegenerating() const { return m_regenerating; }
    GenerateCodeHeader *header() const { return m_header; }
    TerminalLog *log() const { return m_log; }
    TerminalOutputWidget *terminal() const { return m_terminal; }

private:
    void addOutput(const QString &text);
    void startAction();
    void showStep(int step, const QString &title);
    void generationEnded();
    void regenerationEnded();

    static QCoro::Task<void> runGeneration(QPointer<GenerateCodeSection> section, CodeGeneratorService service,
                                           ProjectPtr project, ProcessStopper stopper);
    static QCoro::Task<void> runRegeneration(QPointer<GenerateCodeSection> section, CodeGeneratorService service,
                                             ProjectPtr project, ProcessStopper stopper);

    ProjectPtr m_project;
    CodeGeneratorService m_service;
    ProcessStopper m_generateStopper;
    ProcessStopper m_regenerateStopper;
    bool m_generating = false;
    bool m_regenerating = false;
    GenerateCodeHeader *m_header;
    TerminalLog *m_log;
    TerminalOutputWidget *m_terminal;
};
