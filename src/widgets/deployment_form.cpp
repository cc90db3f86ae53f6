/*
 * Builds the configuration form of one environment and turns its texts into records. The
 * constructor makes an input for each field of each section, then buildSections() moves those the
 * environment uses into expandable tiles; the rest stay hidden children of the form and keep their
 * texts. An edit, a click on Save and a picked file all end in updateConfig(), which checks the
 * texts and emits a whole new record. Deploy passes through validate() and then only emits a
 * request.
 */
#include "widgets/deployment_form.h"

#include "base/errors.h"
#include "kit/busy_button.h"
#include "kit/card.h"
#include "kit/expansion_tile.h"
#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/user_action.h"
#include "models/environment_fields.h"
#include "platform/file_picker.h"
#include "services/deployment_service.h"
#include "widgets/config_field_input.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSectionSpacing = 8;

QString chevron(bool wide) { return wide ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"); }

} // namespace

DeploymentForm::DeploymentForm(Environment environment, const DeploymentConfig &config, ProjectPtr project,
                               FilePicker *picker, QWidget *parent)
    : QWidget(parent), m_environment(environment), m_projectId(config.projectId), m_project(std::move(project)),
      m_picker(picker) {
    for (const ConfigFieldSection &section : deploymentFieldSections())
        for (const ConfigField &field : section.fields) {
            auto *input = new ConfigFieldInput(field, environment, initialText(field.key, config), this);
            // Until a layout takes it, the input is a bare child of the form and would be drawn in
            // its corner. buildSections() shows those it places; the others stay hidden but still
            // serve currentConfig().
            input->hide();
            m_fields << input;
            connect(input, &ConfigFieldInput::edited, this, &DeploymentForm::updateConfig);
            connect(input, &ConfigFieldInput::pickRequested, this, [this, key = field.key] { pickFile(key); });
        }
    // Must come before buildSections(), which opens the tiles whose titles are listed here.
    m_expanded << deploymentFieldSections().front().title;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card;
    outer->addWidget(card);
    card->body()->setSpacing(12);
    card->body()->addWidget(buildHeader());
    card->body()->addWidget(buildSections(), 1);
    card->body()->addWidget(Kit::divider());
    card->body()->addWidget(buildButtons());

    // Room for Stop and the busy deploy button from the start, so that
    // starting a run does not push the log aside.
    ensurePolished();
    // Stop takes no room in the layout while hidden, so the width is measured with it shown and
    // again without, and the larger wins: 420 deploying and 380 idle give a minimum of 420. The
    // buttons must exist by now.
    setDeploying(true);
    const int deployingWidth = minimumSizeHint().width();
    setDeploying(false);
    setMinimumWidth(std::max(deployingWidth, minimumSizeHint().width()));
}

// Picks a field's first text. The bundle identifier is read from the project, whatever the
// configuration holds; the two app ids fall back to the project when the configuration has none;
// other keys are looked up by name, and an unknown key gives empty text.
QString DeploymentForm::initialText(const QString &key, const DeploymentConfig &config) const {
    if (key == u"BUNDLE_IDENTIFIER") return DeploymentService::projectBundleIdentifier(*m_project, m_environment);
    // Until one is typed, an app id is the one the environment is bound to
    // in the Firebase section.
    const EnvironmentFields &fields = EnvironmentFields::of(m_environment);
    // An absent id and an empty one count the same here. `fields` holds pointers to project
    // members, so one expression reads the id of whichever environment the form is for.
    if (key == u"ANDROID_FIREBASE_APP_DISTRIBUTION_APP" && config.androidFirebaseAppId.value_or(QString()).isEmpty())
        return ((*m_project).*fields.androidAppId).value_or(QString());
    if (key == u"IOS_FIREBASE_APP_DISTRIBUTION_APP" && config.iosFirebaseAppId.value_or(QString()).isEmpty())
        return ((*m_project).*fields.iosAppId).value_or(QString());
    for (const auto &[name, value] : config.toMap())
        if (name == key) return value;
    return {};
}

QWidget *DeploymentForm::buildHeader() {
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(Kit::label(QStringLiteral("Configuration"), Kit::TextRole::Display));
    QLabel *environment = Kit::label(environmentName(m_environment).toUpper() + QStringLiteral(" environment"));
    Kit::setTextTone(environment, Kit::TextTone::Secondary);
    titles->addWidget(environment);
    row->addLayout(titles, 1);
    m_toggle = Kit::iconButton(chevron(false), QStringLiteral("Change the width of the form"));
    connect(m_toggle, &QToolButton::clicked, this, &DeploymentForm::wideToggled);
    row->addWidget(m_toggle, 0, Qt::AlignTop);
    return header;
}

QWidget *DeploymentForm::buildSections() {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(kSectionSpacing);
    for (const ConfigFieldSection &section : deploymentFieldSections()) {
        if (!section.isShownFor(m_environment)) continue;
        m_shownSections << section.title;
        auto *card = new Card;
        card->setBorderRole(&ThemeColors::divider);
        card->body()->setContentsMargins(0, 0, 0, 0);
        auto *tile = new ExpansionTile(section.title);
        // setSectionExpanded() finds the tile by this name.
        tile->setObjectName(section.title);
        tile->body()->setSpacing(12);
        for (const ConfigField &field : section.fieldsFor(m_environment)) {
            // The constructor made an input for each field, so the lookup finds it. Adding it to
            // the tile changes its parent, which is how validate() tells shown fields from the
            // rest.
            ConfigFieldInput *input = this->field(field.key);
            tile->body()->addWidget(input);
            input->show();
        }
        tile->setExpanded(m_expanded.contains(section.title));
        connect(tile, &ExpansionTile::expandedChanged, this, [this, title = section.title](bool expanded) {
            // Removing first keeps a title in the list at most once; a section opened again moves
            // to the end.
            m_expanded.removeAll(title);
            if (expanded) m_expanded << title;
        });
        card->body()->addWidget(tile);
        column->addWidget(card);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *DeploymentForm::buildButtons() {
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(12);
    m_save = Kit::button(QStringLiteral("Save"), Kit::ButtonKind::Text);
    // Save takes the same path as an edit, so it emits the record even when nothing has changed.
    connect(m_save, &QPushButton::clicked, this, &DeploymentForm::updateConfig);
    row->addWidget(m_save);
    const QString target = environmentName(m_environment).toUpper();
    m_deploy = new BusyButton(QStringLiteral("Deploy to ") + target, QStringLiteral("Deploying..."));
    m_deploy->setIconName(QStringLiteral("rocket_launch"));
    connect(m_deploy, &QPushButton::clicked, this, [this] {
        if (validate()) emit deployRequested();
    });
    row->addWidget(m_deploy, 1);
    m_stop = Kit::button(QStringLiteral("Stop"), Kit::ButtonKind::Danger, QStringLiteral("stop"));
    m_stop->hide();
    connect(m_stop, &QPushButton::clicked, this, &DeploymentForm::stopRequested);
    row->addWidget(m_stop);
    return buttons;
}

ConfigFieldInput *DeploymentForm::field(const QString &key) const {
    for (ConfigFieldInput *input : m_fields)
        if (input->field().key == key) return input;
    return nullptr;
}

// A title with no tile, such as that of a section not shown here, is ignored.
void DeploymentForm::setSectionExpanded(const QString &title, bool expanded) {
    if (auto *tile = findChild<ExpansionTile *>(title)) tile->setExpanded(expanded);
}

// Goes through all shown fields instead of stopping at the first failure, so that each one can
// show its message. From a failing field it climbs the parents and opens the tile around it.
bool DeploymentForm::validate() {
    bool valid = true;
    for (ConfigFieldInput *input : m_fields) {
        if (input->parentWidget() == this) continue; // not shown for this environment
        if (input->validate()) continue;
        valid = false;
        // A message inside a closed section would go unseen.
        for (QWidget *w = input->parentWidget(); w; w = w->parentWidget())
            if (auto *tile = qobject_cast<ExpansionTile *>(w)) tile->setExpanded(true);
    }
    return valid;
}

void DeploymentForm::setWide(bool wide) { m_toggle->setIcon(Icons::icon(chevron(wide), &ThemeColors::onBackground)); }

// Touches the buttons alone: the fields stay editable during a run, and an edit still leads to
// updateConfig().
void DeploymentForm::setDeploying(bool deploying) {
    m_save->setEnabled(!deploying);
    m_deploy->setBusy(deploying);
    m_stop->setVisible(deploying);
}

// Hidden fields are included, so the values they were given at construction are carried into the
// record.
std::shared_ptr<DeploymentConfig> DeploymentForm::currentConfig() const {
    DeploymentConfig::Entries entries;
    for (ConfigFieldInput *input : m_fields) entries.append({input->field().key, input->text()});
    return DeploymentConfig::fromMap(m_projectId, m_environment, entries);
}

void DeploymentForm::updateConfig() {
    // A text that no setting may hold is not stored; its field says why.
    bool storable = true;
    // validateValue() stands left of && so that it runs for each input; the other way round, the
    // first failure would keep later fields from being checked.
    for (ConfigFieldInput *input : m_fields) storable = input->validateValue() && storable;
    if (storable) emit changed(currentConfig());
}

QCoro::Task<void> DeploymentForm::pickFile(QString key) {
    ConfigFieldInput *input = field(key);
    const UserAction::Outcome<std::optional<QString>> picked = co_await UserAction::settle(
        this, [&] { return m_picker->pickFile(input->field().label, FilePicker::Kind::Any); });
    // Checked first: once the form is gone, `input` and the members must not be touched.
    if (picked.ownerGone) co_return;
    if (picked.failed()) co_return emit failed(QStringLiteral("Error picking file: ") + picked.errorText());
    if (!*picked.value) co_return;
    input->setText(**picked.value);
    updateConfig();
}
