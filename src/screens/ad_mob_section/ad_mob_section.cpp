/*
 * Shows and saves the AdMob settings of one project for one environment. EnvironmentFields
 * supplies pointers to the project members of that environment, so the same code serves each of
 * them. The switch saves its flag as soon as it is clicked, while the two IDs are saved together
 * by the button after validate() accepts them. Both paths go through saveProjectField() inside
 * UserAction::run(), which is given the text for a failure.
 */
#include "screens/ad_mob_section/ad_mob_section.h"

#include "screens/project_details/section_page.h"
#include "kit/kit.h"
#include "kit/material_switch.h"
#include "models/ad_mob_fields.h"
#include "kit/snack_bar_host.h"
#include "kit/user_action.h"
#include "screens/shared/labeled_text_field.h"
#include "screens/shared/project_field_save.h"
#include "screens/project_details/section_context.h"
#include "screens/shared/section_card.h"
#include "services/app_context.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Used both as field captions and in the validation messages, so the two agree.
const QString kAndroidLabel = QStringLiteral("Android AdMob ID");
const QString kIosLabel = QStringLiteral("iOS AdMob ID");

} // namespace

AdMobSection::AdMobSection(const SectionContext &context, QWidget *parent)
    : QScrollArea(parent), m_app(context.app), m_project(context.project),
      m_fields(EnvironmentFields::of(context.environment)), m_switch(new MaterialSwitch),
      m_android(new LabeledTextField(kAndroidLabel, QStringLiteral("Enter Android AdMob ID (ca-app-pub-...)"))),
      m_ios(new LabeledTextField(kIosLabel, QStringLiteral("Enter iOS AdMob ID (ca-app-pub-...)"))),
      m_save(Kit::button(QStringLiteral("Save Configuration"), Kit::ButtonKind::Primary, QStringLiteral("save"))) {
    QVBoxLayout *column = makeSectionPage(*this);
    auto *card =
        new SectionCard(QStringLiteral("AdMob Configuration (%1)").arg(environmentName(context.environment).toUpper()));
    auto *switchRow = new QHBoxLayout;
    QLabel *switchLabel = Kit::label(QStringLiteral("Integrate AdMob"));
    switchLabel->setBuddy(m_switch); // names the switch for assistive technology
    // The stretch factor gives the label the spare width and pushes the switch to the far edge.
    switchRow->addWidget(switchLabel, 1);
    switchRow->addWidget(m_switch);
    card->body()->addLayout(switchRow);
    card->body()->addWidget(m_android);
    card->body()->addWidget(m_ios);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setMinimumHeight(ThemeMetrics::fieldHeight);
    card->body()->addSpacing(ThemeMetrics::spacing);
    card->body()->addWidget(m_save);
    column->addWidget(card);
    // Takes the spare height, so the card stays at the top of a tall page.
    column->addStretch();

    // The member pointer m_fields.adMobConfig is read first and then applied to the project.
    // Without a stored configuration both inputs stay empty.
    if (const std::optional<AdMobConfig> &config = (*m_project).*m_fields.adMobConfig) {
        m_android->input()->setText(config->androidAppId);
        m_ios->input()->setText(config->iosAppId);
    }
    // Set before the handlers are connected, so showing the stored value starts no save.
    m_switch->setChecked((*m_project).*m_fields.adMobEnabled);
    connect(m_switch, &MaterialSwitch::clicked, this, [this](bool on) { saveEnabledFlag(on); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveAdMobConfig(); });
}

QString AdMobSection::androidError() const { return m_android->errorText(); }

QString AdMobSection::iosError() const { return m_ios->errorText(); }

// Both results are computed before they are combined; a direct && would stop at a bad Android ID
// and leave the iOS field's error out of date.
bool AdMobSection::validate() {
    const bool android = m_android->setError(AdMobFields::idError(m_android->text(), kAndroidLabel));
    const bool ios = m_ios->setError(AdMobFields::idError(m_ios->text(), kIosLabel));
    return android && ios;
}

// The IDs are not validated here, so the flag can be switched on while they are still empty.
QCoro::Task<void> AdMobSection::saveEnabledFlag(bool enabled) {
    co_await UserAction::run(this, saveProjectField(*m_app.projects, m_project, m_fields.adMobEnabled, enabled),
                             UserAction::Report(QStringLiteral("Failed to save AdMob setting: ")).restoring([this] {
                                 // Reads the project again instead of negating the argument, so
                                 // the switch shows what the project actually holds.
                                 m_switch->setChecked((*m_project).*m_fields.adMobEnabled);
                             }));
}

QCoro::Task<void> AdMobSection::saveAdMobConfig() {
    // The errors already stand at the fields, so no further message is needed.
    if (!validate()) co_return;
    // Declared as an optional to match the type of the project member it is saved into.
    const std::optional<AdMobConfig> config = AdMobConfig(m_android->text(), m_ios->text());
    // A false result ends the coroutine before the success message and before this object is used
    // again.
    if (!co_await UserAction::run(this, saveProjectField(*m_app.projects, m_project, m_fields.adMobConfig, config),
                                  QStringLiteral("Failed to save AdMob configuration: ")))
        co_return;
    SnackBarHost::of(this)->showMessage(QStringLiteral("AdMob configuration saved"), SnackBarHost::Kind::Success);
}
