#pragma once

#include "models/environment.h"

#include <QCoro/QCoroTask>
#include <QWidget>

struct AppContext;
class BusyButton;
class IconPreview;
class LabeledTextField;
class PickerRow;

// Collects the six values of a new project and creates it: name, bundle id,
// folder and the two icons. Nothing is stored before submit; leaving the
// screen discards what was typed.
class CreateProjectScreen : public QWidget {
    Q_OBJECT
public:
    explicit CreateProjectScreen(AppContext &context, QWidget *parent = nullptr);

    LabeledTextField *nameField() const { return m_name; }
    LabeledTextField *bundleIdField() const { return m_bundleId; }
    PickerRow *pathRow() const { return m_path; }
    PickerRow *iconRow(Environment environment) const;
    BusyButton *submitButton() const { return m_submit; }

    // Validates (each problem shows beside its field: a missing or blank name,
    // a bundle id neither store accepts, an icon not chosen), then reads both
    // icons, adds the project and opens its workspace. An icon that cannot
    // be read is named beside its row, a store failure in a snack bar; the
    // form stays as it was either way.
    QCoro::Task<void> submit();

private:
    struct IconChoice {
        PickerRow *row = nullptr;
        IconPreview *preview = nullptr;
        QString path;
        QString word; // "production" or "development"
    };
    bool validate();
    PickerRow *addIconSelector(IconChoice &choice, const QString &label, const QString &word);
    QCoro::Task<void> choosePath();
    QCoro::Task<void> chooseIcon(Environment environment);

    AppContext &m_context;
    LabeledTextField *m_name;
    LabeledTextField *m_bundleId;
    PickerRow *m_path;
    QString m_projectPath;
    IconChoice m_prod;
    IconChoice m_dev;
    BusyButton *m_submit;
};
