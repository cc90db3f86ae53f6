#pragma once

#include "models/project.h"
#include "models/environment_fields.h"

#include <QCoro/QCoroTask>
#include <QScrollArea>

struct AppContext;
struct SectionContext;
class LabeledTextField;
class MaterialSwitch;
class QLabel;
class QPushButton;

// The "ad_mob" section for one environment: whether ads are integrated, and
// the AdMob app ids of the Android and iOS apps, saved as a fresh AdMobConfig
// of that environment. The context's AppContext must outlive the section.
class AdMobSection : public QScrollArea {
    Q_OBJECT
public:
    AdMobSection(const SectionContext &context, QWidget *parent = nullptr);

    MaterialSwitch *enableSwitch() const { return m_switch; }
    LabeledTextField *androidField() const { return m_android; }
    LabeledTextField *iosField() const { return m_ios; }
    QPushButton *saveButton() const { return m_save; }
    // The validation message under a field, or empty text.
    QString androidError() const;
    QString iosError() const;

private:
    // Shows each field's message; true when both are valid.
    bool validate();
    QCoro::Task<void> saveEnabledFlag(bool enabled);
    QCoro::Task<void> saveAdMobConfig();

    AppContext &m_app;
    ProjectPtr m_project;
    const EnvironmentFields &m_fields;
    MaterialSwitch *m_switch;
    LabeledTextField *m_android;
    LabeledTextField *m_ios;
    QPushButton *m_save;
};
