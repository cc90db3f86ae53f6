#pragma once

#include "kit/styled_dialog.h"

#include <QCoro/QCoroTask>

class ModelRepository;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Add New Model": name, route and sample JSON. "Add" checks the name
// (required after trimming, unique in the project ignoring case) and the
// JSON (an object), stores the definition and closes; any failure shows
// "Error: ..." in a snack bar and keeps the dialog open with its inputs.
// The repository must outlive the dialog.
class AddModelDialog : public StyledDialog {
    Q_OBJECT
public:
    AddModelDialog(const ModelRepository &repository, QString projectId, QWidget *parent = nullptr);

    QLineEdit *nameInput() const { return m_name; }
    QLineEdit *routeInput() const { return m_route; }
    QPlainTextEdit *jsonInput() const { return m_json; }
    QPushButton *addButton() const { return m_add; }

    QCoro::Task<void> add();

private:
    const ModelRepository &m_repository;
    QString m_projectId;
    QLineEdit *m_name;
    QLineEdit *m_route;
    QPlainTextEdit *m_json;
    QPushButton *m_add;
};
