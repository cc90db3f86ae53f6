/*
 * Starts and stops the two code generation runs and shows their output and state. Each start sets
 * its flag, makes a new ProcessStopper, clears the shared log and calls a static coroutine. That
 * coroutine works on its own copies of the service, project and stopper, and reaches the section
 * only through a QPointer. Output lines come back through callbacks, and the end of the awaited
 * call resets the flag and the header.
 */
#include "screens/generate_code_section/generate_code_section.h"

#include "screens/project_details/section_context.h"
#include "services/app_context.h"
#include "services/connection_check.h"
#include "theme/theme_metrics.h"
#include "widgets/generate_code_header.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_output_widget.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lines of a run whose section has gone are dropped.
OnOutput guardedOutput(QPointer<GenerateCodeSection> section, void (GenerateCodeSection::*add)(const QString &)) {
    // The QPointer is captured by value and turns null when the section is destroyed, so it is
    // tested again for each piece of text.
    return [section, add](const QString &text) {
        if (section) (section.data()->*add)(text);
    };
}

} // namespace

// m_terminal is built from m_log, so m_log has to stay declared before it: members are initialised
// in the order of their declaration.
GenerateCodeSection::GenerateCodeSection(const SectionContext &context, QWidget *parent)
    : QWidget(parent), m_project(context.project),
      m_service(context.app.google().firebaseManagementApi(), context.app.settings), m_header(new GenerateCodeHeader),
      m_log(new TerminalLog(this)), m_terminal(new TerminalOutputWidget(m_log)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                               ThemeMetrics::padding * 2);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(m_header);
    column->addWidget(m_terminal, 1);

    connect(m_header, &GenerateCodeHeader::generateRequested, this, &GenerateCodeSection::generateCode);
    connect(m_header, &GenerateCodeHeader::regenerateRequested, this, &GenerateCodeSection::regenerateFirebaseFiles);
    connect(m_header, &GenerateCodeHeader::stopGenerateRequested, this, &GenerateCodeSection::stopGenerating);
    connect(m_header, &GenerateCodeHeader::stopRegenerateRequested, this, &GenerateCodeSection::stopRegenerating);
    runConnectionCheck(context.app.google(), QPointer<QObject>(this));
}

void GenerateCodeSection::addOutput(const QString &text) { m_terminal->appendAndFollow(text, followMs); }

// Both actions write to this one log, so starting one also removes the lines the other has written
// so far.
void GenerateCodeSection::startAction() { m_log->clear(); }

void GenerateCodeSection::generateCode() {
    // A second request during a run is ignored. The flag is set before the run starts, so it
    // already holds when the first output arrives.
    if (m_generating) return;
    m_generating = true;
    // Replaced for each run, so that a stop asked of an earlier run doesn't carry over. This must
    // come before runGeneration(), which takes its copy at the call.
    m_generateStopper = ProcessStopper();
    m_header->setGenerating(true);
    startAction();
    runGeneration(this, m_service, m_project, m_generateStopper);
}

// Has its own flag and stopper, so it may run at the same time as generateCode().
void GenerateCodeSection::regenerateFirebaseFiles() {
    if (m_regenerating) return;
    m_regenerating = true;
    m_regenerateStopper = ProcessStopper();
    m_header->setRegenerating(true);
    startAction();
    runRegeneration(this, m_service, m_project, m_regenerateStopper);
}

void GenerateCodeSection::stopGenerating() {
    if (!m_generating) return;
    // m_generating stays true here: generationEnded() clears it, so no new run can start before
    // the stopped one is over.
    m_header->stopGenerateButton()->setEnabled(false);
    m_generateStopper.stop();
}

void GenerateCodeSection::stopRegenerating() {
    if (!m_regenerating) return;
    m_header->stopRegenerateButton()->setEnabled(false);
    m_regenerateStopper.stop();
}

void GenerateCodeSection::showStep(int step, const QString &title) {
    // The title goes in last. Each arg() fills the lowest marker left, so a title containing "%2",
    // if inserted earlier, would itself be filled by the next call.
    m_header->setStep(QStringLiteral("Step %1 of %2: %3").arg(step).arg(CodeGeneratorService::stepCount).arg(title));
}

void GenerateCodeSection::generationEnded() {
    m_generating = false;
    m_header->setGenerating(false);
}

void GenerateCodeSection::regenerationEnded() {
    m_regenerating = false;
    m_header->setRegenerating(false);
}

// Static, with its arguments by value: they live in the coroutine frame, so the run never needs
// `this` and can outlast the section.
QCoro::Task<void> GenerateCodeSection::runGeneration(QPointer<GenerateCodeSection> section,
                                                     CodeGeneratorService service, ProjectPtr project,
                                                     ProcessStopper stopper) {
    const CodeGeneratorService::OnStep onStep = [section](int step, const QString &title) {
        if (section) section->showStep(step, title);
    };
    co_await service.generateCode(project, guardedOutput(section, &GenerateCodeSection::addOutput), stopper, onStep);
    // Tested again, because the section may have been destroyed during the await.
    if (section) section->generationEnded();
}

QCoro::Task<void> GenerateCodeSection::runRegeneration(QPointer<GenerateCodeSection> section,
                                                       CodeGeneratorService service, ProjectPtr project,
                                                       ProcessStopper stopper) {
    // Gets no step callback, so a regeneration sends lines to the log but never calls showStep().
    co_await service.regenerateFirebaseAction(project, guardedOutput(section, &GenerateCodeSection::addOutput),
                                              stopper);
    if (section) section->regenerationEnded();
}
