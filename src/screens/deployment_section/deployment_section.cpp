/*
 * Drives the section through three coroutines: load fetches the configuration and builds the form,
 * save stores a change, and runDeployment performs a run. The form's signals lead into setConfig,
 * deploy, stop and toggleWidth. m_config is null until load has its answer and so also serves as
 * the loading flag; the form, terminal and snack bars exist only from showForm on. The section may
 * be destroyed during a wait, so load and runDeployment check ownerGone before they touch a member
 * again.
 */
#include "screens/deployment_section/deployment_section.h"

#include "kit/card.h"
#include "kit/circular_spinner.h"
#include "kit/snack_bar_host.h"
#include "kit/user_action.h"
#include "screens/project_details/section_context.h"
#include "services/app_context.h"
#include "services/deployment_runner.h"
#include "services/deployment_service.h"
#include "theme/theme_metrics.h"
#include "widgets/deployment_form.h"
#include "widgets/terminal_log.h"
#include "widgets/terminal_output_widget.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedLayout>

namespace {

constexpr int kFollowMs = 200; // the log's scroll to a new entry
constexpr int kPaneGap = 24;   // between the form and the log
constexpr int kLogCardRadius = 12;
const QString kDismiss = QStringLiteral("DISMISS");

} // namespace

// The log is created here, before the terminal that shows it, so log() is valid while the section
// still loads. load() starts at once and runs on by itself after its first wait; its task is not
// kept.
DeploymentSection::DeploymentSection(const SectionContext &context, QWidget *parent)
    : QWidget(parent), m_app(context.app), m_project(context.project), m_environment(context.environment),
      m_pages(new QStackedLayout(this)), m_log(new TerminalLog(this)) {
    auto *loading = new QWidget;
    auto *centre = new QVBoxLayout(loading);
    centre->addWidget(new CircularSpinner, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    load();
}

QCoro::Task<void> DeploymentSection::load() {
    const DeploymentService service(*m_app.store);
    const UserAction::Outcome<std::shared_ptr<DeploymentConfig>> stored =
        co_await UserAction::settle(this, service.getConfig(m_project->id, m_environment));
    if (stored.ownerGone) co_return;
    // Two things can be missing: the value, when reading failed, and the pointer inside it, when
    // nothing is stored. Both lead to the defaults, so the form appears even after a failed read.
    if (stored.value && *stored.value)
        m_config = *stored.value;
    else
        m_config = DeploymentService::defaultConfig(m_project->id, m_environment);
    // Must come before the message below, because showForm creates m_snackBars.
    showForm();
    if (stored.failed())
        m_snackBars->showMessage(QStringLiteral("Could not read the deployment settings: ") + stored.errorText(),
                                 SnackBarHost::Kind::Error, kDismiss);
    emit loaded();
}

// Needs m_config to be set, since the form is built from it.
void DeploymentSection::showForm() {
    auto *content = new QWidget;
    m_row = new QHBoxLayout(content);
    // The other workspace sections' page margins.
    m_row->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                              ThemeMetrics::padding * 2);
    m_row->setSpacing(kPaneGap);
    m_form = new DeploymentForm(m_environment, *m_config, m_project, m_app.platform.filePicker);
    connect(m_form, &DeploymentForm::changed, this, &DeploymentSection::setConfig);
    connect(m_form, &DeploymentForm::deployRequested, this, &DeploymentSection::deploy);
    connect(m_form, &DeploymentForm::stopRequested, this, &DeploymentSection::stop);
    connect(m_form, &DeploymentForm::wideToggled, this, &DeploymentSection::toggleWidth);
    m_row->addWidget(m_form, 1);
    auto *logCard = new Card;
    logCard->setRadius(kLogCardRadius);
    logCard->body()->setContentsMargins(0, 0, 0, 0);
    m_terminal = new TerminalOutputWidget(m_log);
    logCard->body()->addWidget(m_terminal);
    m_row->addWidget(logCard, 2);
    // Messages float over the log, never over the form's buttons.
    m_snackBars = new SnackBarHost(logCard);
    connect(m_form, &DeploymentForm::failed, m_snackBars,
            [this](const QString &message) { m_snackBars->showMessage(message, SnackBarHost::Kind::Error); });
    m_pages->addWidget(content);
    m_pages->setCurrentWidget(content);
}

void DeploymentSection::toggleWidth() {
    m_wide = !m_wide;
    m_form->setWide(m_wide);
    // Index 1 is the log card; the form keeps its stretch of 1. Of 900 pixels to share, the form
    // gets 300 normally and 450 when wide, as far as the minimum sizes allow.
    m_row->setStretch(1, m_wide ? 1 : 2);
}

// The new configuration takes effect here before it is stored, so config() and a deployment use it
// even if saving fails.
void DeploymentSection::setConfig(std::shared_ptr<DeploymentConfig> config) {
    m_config = config;
    save(std::move(config));
}

QCoro::Task<void> DeploymentSection::save(std::shared_ptr<DeploymentConfig> config) {
    const DeploymentService service(*m_app.store);
    const UserAction::Outcome<UserAction::Done> saved =
        co_await UserAction::settle(this, service.saveConfig(std::move(config)));
    // Not silent: a change the user believes kept must not vanish unnoticed.
    if (saved.failed())
        m_snackBars->showMessage(QStringLiteral("Could not save the deployment settings: ") + saved.errorText(),
                                 SnackBarHost::Kind::Error, kDismiss);
}

void DeploymentSection::deploy() {
    // The loading test must come first: until loading ends m_form is null, and validate() would be
    // called on it.
    if (isLoading() || m_deploying || !m_form->validate()) return;
    // Deploy what the form shows: a new section shows the project's bundle
    // identifier although the defaults (not yet stored) hold another.
    setConfig(m_form->currentConfig());
    // Does not wait for the save started above; the run works from the configuration in memory.
    runDeployment(m_config);
}

void DeploymentSection::stop() {
    if (m_deploying) m_stopper.stop();
}

void DeploymentSection::setDeploying(bool deploying) {
    m_deploying = deploying;
    m_form->setDeploying(deploying);
}

void DeploymentSection::addOutput(const QString &text) { m_terminal->appendAndFollow(text, kFollowMs); }

// `config` is held by the coroutine itself, so edits made during the run replace m_config without
// changing what this run reports on.
QCoro::Task<void> DeploymentSection::runDeployment(std::shared_ptr<const DeploymentConfig> config) {
    // Set before the first wait, so a second deploy() is already refused when this call returns.
    setDeploying(true);
    m_log->clear();
    m_snackBars->hideCurrent(); // the last result is over
    // Each run gets a new stopper, put in place before the runner receives it, so a stop requested
    // for the last run does not carry over.
    m_stopper = ProcessStopper();
    // The log takes the run's lines only while the section exists.
    const OnOutput onOutput = [section = QPointer<DeploymentSection>(this)](const QString &text) {
        if (section) section->addOutput(text);
    };
    const UserAction::Outcome<DeploymentOutcome> outcome =
        co_await UserAction::settle(this, DeploymentRunner::deploy(config, m_project, onOutput, m_stopper));
    if (outcome.ownerGone) co_return;
    setDeploying(false);
    // A run that threw has no value and counts as failed, just like one that ended without
    // success.
    const bool succeeded = outcome.value && outcome.value->succeeded;
    const QString target = QStringLiteral("Deployment to ") + environmentName(config->environment);
    if (succeeded)
        m_snackBars->showMessage(target + QStringLiteral(" completed successfully!"), SnackBarHost::Kind::Success,
                                 kDismiss);
    else
        m_snackBars->showMessage(target + QStringLiteral(" failed"), SnackBarHost::Kind::Error, kDismiss);
    // Sent last, when the deploying flag is already cleared, so a listener may start the next run
    // directly.
    emit deploymentFinished(succeeded);
}
