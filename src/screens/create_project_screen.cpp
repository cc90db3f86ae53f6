/*
 * Builds the new-project form and runs its three asynchronous actions: choosing the folder,
 * choosing an icon and submitting. The pickers store paths in m_projectPath and the two IconChoice
 * members, while the name and bundle id stay in their inputs until submit. submit() validates,
 * reads the production icon and then the development icon, adds the project and navigates to it.
 * The submit button's busy state spans those steps and keeps a second submission from starting.
 */
#include "screens/create_project_screen.h"

#include "services/app_context.h"
#include "kit/busy_button.h"
#include "kit/card.h"
#include "kit/kit.h"
#include "models/project.h"
#include "models/project_rules.h"
#include "platform/file_picker.h"
#include "providers/projects_provider.h"
#include "kit/router.h"
#include "kit/user_action.h"
#include "screens/create_project/icon_preview.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/create_project/picker_row.h"
#include "services/file_service.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kFormMaxWidth = 720;
constexpr int kIconPreviewSize = 48;

} // namespace

CreateProjectScreen::CreateProjectScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context),
      m_name(new LabeledTextField(QStringLiteral("Project Name"), QStringLiteral("Enter project name"))),
      m_bundleId(new LabeledTextField(QStringLiteral("Bundle ID"), QStringLiteral("com.example.app"))),
      m_path(new PickerRow(QStringLiteral("Project Path"), QStringLiteral("Select project directory"),
                           QStringLiteral("folder_open"))),
      m_submit(new BusyButton(QStringLiteral("Create Project"), QStringLiteral("Creating Project..."))) {
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    column->addLayout(Kit::backBar(Kit::label(QStringLiteral("Create New Project"), Kit::TextRole::Title), this,
                                   [this] { m_context.router->go(QStringLiteral("/")); }));

    auto *card = new Card;
    card->setMaximumWidth(kFormMaxWidth);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QVBoxLayout *form = card->body();
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(20);
    form->addWidget(Kit::label(QStringLiteral("Project Details"), Kit::TextRole::Heading));
    form->addWidget(m_name);
    form->addWidget(m_bundleId);
    form->addWidget(m_path);
    form->addWidget(addIconSelector(m_prod, QStringLiteral("Production Icon"), QStringLiteral("production")));
    form->addWidget(addIconSelector(m_dev, QStringLiteral("Development Icon"), QStringLiteral("development")));
    form->addSpacing(4);
    form->addWidget(m_submit);

    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::spacing, ThemeMetrics::padding * 2,
                                   ThemeMetrics::padding * 2);
    auto *centre = new QHBoxLayout;
    centre->addStretch(1);
    // The card gets nearly all the width until it reaches its maximum; then the equal stretches
    // share the rest. With 1020 pixels the card takes 720 and about 150 remain on each side.
    centre->addWidget(card, 100);
    centre->addStretch(1);
    pageLayout->addLayout(centre);
    pageLayout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // The lambdas drop the returned QCoro tasks, which carry on by themselves after their first
    // suspension.
    connect(m_path->chooseButton(), &QPushButton::clicked, this, [this] { choosePath(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

PickerRow *CreateProjectScreen::addIconSelector(IconChoice &choice, const QString &label, const QString &word) {
    choice.row = new PickerRow(label, QStringLiteral("Select icon"), QStringLiteral("upload"));
    choice.preview = new IconPreview(kIconPreviewSize);
    choice.row->setLeading(choice.preview);
    // The environment follows from which member was passed, so the argument has to be m_prod or
    // m_dev itself; a reference to anything else would count as development.
    const Environment environment = &choice == &m_prod ? Environment::Prod : Environment::Dev;
    connect(choice.row->chooseButton(), &QPushButton::clicked, this, [this, environment] { chooseIcon(environment); });
    choice.row->setObjectName(word);
    choice.word = word;
    return choice.row;
}

PickerRow *CreateProjectScreen::iconRow(Environment environment) const {
    return environment == Environment::Prod ? m_prod.row : m_dev.row;
}

QCoro::Task<void> CreateProjectScreen::choosePath() {
    const auto chosen = co_await UserAction::result(
        this, [&] { return m_context.platform.filePicker->pickDirectory(QStringLiteral("Choose project directory")); },
        QStringLiteral("Could not choose the project directory: "));
    // Both the outer result and the picked path inside it must be present. If either is empty, the
    // earlier folder and its text stay.
    if (!chosen || !*chosen) co_return;
    m_projectPath = **chosen;
    m_path->setChoice(m_projectPath);
}

QCoro::Task<void> CreateProjectScreen::chooseIcon(Environment environment) {
    const QString word = environment == Environment::Prod ? QStringLiteral("production") : QStringLiteral("development");
    const auto chosen = co_await UserAction::result(
        this,
        [&] {
            return m_context.platform.filePicker->pickFile(QStringLiteral("Choose %1 icon").arg(word),
                                                           FilePicker::Kind::Image);
        },
        QStringLiteral("Could not choose the icon: "));
    if (!chosen || !*chosen) co_return;
    IconChoice &choice = environment == Environment::Prod ? m_prod : m_dev;
    // Only the path is kept for submission, where the file is read again; the preview loads its
    // own copy.
    choice.path = **chosen;
    choice.preview->setFile(choice.path);
    // This also removes a message left beside the row by an earlier validation or a failed read.
    choice.row->setChoice(QStringLiteral("Icon selected"));
}

// Checks all these fields rather than stopping at the first problem, so that each message appears
// in one pass.
bool CreateProjectScreen::validate() {
    bool valid = m_name->setError(ProjectRules::nameError(m_name->text()));
    // The call stands before "&& valid" because short-circuiting would otherwise skip it: with a
    // bad name and a bad bundle id, only the name's message would show.
    valid = m_bundleId->setError(ProjectRules::bundleIdError(m_bundleId->text())) && valid;
    for (const IconChoice *choice : {&m_prod, &m_dev}) {
        const QString missing =
            choice->path.isEmpty() ? QStringLiteral("Choose the %1 icon").arg(choice->word) : QString();
        // An empty message clears the row's earlier error once an icon is chosen.
        choice->row->setError(missing);
        valid = valid && missing.isEmpty();
    }
    return valid;
}

QCoro::Task<void> CreateProjectScreen::submit() {
    // Validation comes first, so a call made while another submission runs still updates the
    // messages before it ends here.
    if (!validate() || m_submit->isBusy()) co_return;

    m_submit->setBusy(true);
    const FileService files(m_context.settings.documentsDir);
    Router *router = m_context.router;
    // Copied before the first await, so edits to these fields during the icon reads do not change
    // the project being created.
    const QString name = m_name->text(), bundleId = m_bundleId->text(), path = m_projectPath;
    // Each icon is read on its own, so that a failure is shown beside its row.
    QString icons[2];
    IconChoice *choices[2] = {&m_prod, &m_dev};
    // The reads run one after the other, so a failure of the production icon ends the submission
    // before the development icon is read.
    for (int i = 0; i < 2; ++i) {
        UserAction::Outcome<QString> icon = co_await UserAction::settle(this, files.saveFileAsBase64(choices[i]->path));
        // This has to come before anything else after the await, since the rows and the button
        // belong to the screen that may be gone.
        if (icon.ownerGone) co_return;
        if (icon.failed()) {
            choices[i]->row->setError(QStringLiteral("This icon could not be read: ") + icon.errorText());
            // Each way out that keeps the form open has to release the button, or no further
            // submission could start.
            m_submit->setBusy(false);
            co_return;
        }
        icons[i] = std::move(*icon.value);
    }
    // The first argument is the current time in milliseconds as decimal text, and the production
    // icon goes before the development icon.
    auto project = std::make_shared<Project>(QString::number(QDateTime::currentMSecsSinceEpoch()), name, bundleId, path,
                                             icons[0], icons[1]);
    const bool added =
        co_await UserAction::run(this, m_context.projects->addProject(project),
                                 UserAction::Report(QStringLiteral("Could not create the project: ")).restoring([this] {
                                     m_submit->setBusy(false);
                                 }));
    // On false, nothing of the screen is touched here; releasing the button is left to the
    // restoring callback above.
    if (!added) co_return;
    m_submit->setBusy(false);
    // The key is read only after the add succeeded and must be set by then, as it is dereferenced
    // unchecked. A key of 7 opens "/project/7".
    router->go(QStringLiteral("/project/%1").arg(project->key()->toInt()));
}
