#pragma once

#include "generators/utils/field.h"
#include "screens/codegen/field_definition.h"
#include "kit/card.h"
#include "kit/styled_dialog.h"

#include <QPointer>
#include <nlohmann/json.hpp>
#include <optional>

class DynamicForm;
class DynamicList;
class QTabWidget;
class StyledDialog;

// The live preview of the code generator: "Form Preview" (the schema as a
// form) and "List Preview" (the preview data's records as a list whose add,
// edit and delete change the records it shows and report with snack bars).
// The records live as long as the preview; nothing is stored.
class PreviewView : public Card {
    Q_OBJECT
public:
    PreviewView(const Schema &schema, const std::optional<QString> &listField, const nlohmann::ordered_json &data,
                QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    DynamicForm *form() const { return m_form; }
    DynamicList *list() const { return m_list; }
    // The add or edit dialog, or the delete alert, while one is open.
    StyledDialog *openDialog() const { return m_dialog; }
    const std::vector<nlohmann::ordered_json> &records() const { return m_records; }

private:
    // A new record (no row) or the record of a row.
    void openItemDialog(std::optional<int> row);
    void saveItem(std::optional<int> row, const nlohmann::ordered_json &values);
    void confirmDelete(int row);

    std::vector<FieldDefinition> m_listFields;
    std::vector<nlohmann::ordered_json> m_records;
    QTabWidget *m_tabs;
    DynamicForm *m_form;
    DynamicList *m_list;
    QPointer<StyledDialog> m_dialog;
};
