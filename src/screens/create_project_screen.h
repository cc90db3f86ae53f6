#pragma once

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
    PickerRow *iconRow(const QString &environment) const;
    BusyButton *submitButton() const { return m_submit; }

    // Validates, then reads both icons, adds the project and opens its
    // workspace. Any failure after validation ends the attempt without a
    // message (it is printed to the console) and leaves the form as it was.
    QCoro::Task<void> submit();

private:
    struct IconChoice {
        PickerRow *row = nullptr;
        IconPreview *preview = nullptr;
        QString path;
    };
    PickerRow *addIconSelector(IconChoice &choice, const QString &label, const QString &word);
    QCoro::Task<void> choosePath();
    QCoro::Task<void> chooseIcon(QString environment);

    AppContext &m_context;
    LabeledTextField *m_name;
    LabeledTextField *m_bundleId;
    PickerRow *m_path;
    QString m_projectPath;
    IconChoice m_prod;
    IconChoice m_dev;
    BusyButton *m_submit;
};
