#include "screens/create_project_screen.h"

#include "services/app_context.h"
#include "kit/busy_button.h"
#include "kit/card.h"
#include "kit/kit.h"
#include "models/project.h"
#include "models/project_rules.h"
#include "kit/snack_bar_host.h"
#include "platform/file_picker.h"
#include "providers/projects_provider.h"
#include "kit/router.h"
#include "screens/create_project/icon_preview.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/create_project/picker_row.h"
#include "base/errors.h"
#include "services/file_service.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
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

    auto *appBar = new QHBoxLayout;
    appBar->setContentsMargins(ThemeMetrics::padding, 14, ThemeMetrics::padding, 14);
    appBar->setSpacing(ThemeMetrics::spacing);
    auto *back = Kit::iconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, [this] { m_context.router->go(QStringLiteral("/")); });
    appBar->addWidget(back);
    appBar->addWidget(Kit::label(QStringLiteral("Create New Project"), Kit::TextRole::Title));
    appBar->addStretch();
    column->addLayout(appBar);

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
    centre->addWidget(card, 100);
    centre->addStretch(1);
    pageLayout->addLayout(centre);
    pageLayout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    connect(m_path->chooseButton(), &QPushButton::clicked, this, [this] { choosePath(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
}

PickerRow *CreateProjectScreen::addIconSelector(IconChoice &choice, const QString &label, const QString &word) {
    choice.row = new PickerRow(label, QStringLiteral("Select icon"), QStringLiteral("upload"));
    choice.preview = new IconPreview(kIconPreviewSize);
    choice.row->setLeading(choice.preview);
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
    QPointer<CreateProjectScreen> self(this);
    FilePicker *picker = m_context.platform.filePicker;
    const auto chosen = co_await picker->pickDirectory(QStringLiteral("Choose project directory"));
    if (!self || !chosen) co_return;
    m_projectPath = *chosen;
    m_path->setChoice(m_projectPath);
}

QCoro::Task<void> CreateProjectScreen::chooseIcon(Environment environment) {
    QPointer<CreateProjectScreen> self(this);
    FilePicker *picker = m_context.platform.filePicker;
    const QString word =
        environment == Environment::Prod ? QStringLiteral("production") : QStringLiteral("development");
    const auto chosen = co_await picker->pickFile(QStringLiteral("Choose %1 icon").arg(word), FilePicker::Kind::Image);
    if (!self || !chosen) co_return;
    IconChoice &choice = environment == Environment::Prod ? m_prod : m_dev;
    choice.path = *chosen;
    choice.preview->setFile(choice.path);
    choice.row->setChoice(QStringLiteral("Icon selected"));
}

bool CreateProjectScreen::validate() {
    bool valid = m_name->setError(ProjectRules::nameError(m_name->text()));
    valid = m_bundleId->setError(ProjectRules::bundleIdError(m_bundleId->text())) && valid;
    for (const IconChoice *choice : {&m_prod, &m_dev}) {
        const QString missing =
            choice->path.isEmpty() ? QStringLiteral("Choose the %1 icon").arg(choice->word) : QString();
        choice->row->setError(missing);
        valid = valid && missing.isEmpty();
    }
    return valid;
}

QCoro::Task<void> CreateProjectScreen::submit() {
    if (!validate() || m_submit->isBusy()) co_return;

    QPointer<CreateProjectScreen> self(this);
    m_submit->setBusy(true);
    const FileService files(m_context.settings.documentsDir);
    Projects *projects = m_context.projects;
    Router *router = m_context.router;
    const QString name = m_name->text(), bundleId = m_bundleId->text(), path = m_projectPath;
    // Each icon is read on its own, so that a failure is shown beside its row.
    std::optional<QString> icons[2];
    IconChoice *choices[2] = {&m_prod, &m_dev};
    for (int i = 0; i < 2; ++i) {
        const QString iconPath = choices[i]->path;
        std::optional<QString> failure;
        try {
            icons[i] = co_await files.saveFileAsBase64(iconPath);
        } catch (const std::exception &error) {
            failure = errorText(error);
        }
        if (!self) co_return;
        if (failure) {
            choices[i]->row->setError(QStringLiteral("This icon could not be read: ") + *failure);
            m_submit->setBusy(false);
            co_return;
        }
    }
    auto project = std::make_shared<Project>(QString::number(QDateTime::currentMSecsSinceEpoch()), name, bundleId, path,
                                             *icons[0], *icons[1]);
    std::optional<QString> failure;
    try {
        co_await projects->addProject(project);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self) co_return;
    m_submit->setBusy(false);
    if (failure)
        co_return SnackBarHost::of(this)->showMessage(QStringLiteral("Could not create the project: ") + *failure,
                                                      SnackBarHost::Kind::Error);
    router->go(QStringLiteral("/project/%1").arg(project->key()->toInt()));
}
