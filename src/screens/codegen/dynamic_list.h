#pragma once

#include "screens/codegen/field_definition.h"

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

// A list of records as cards: a title, a subtitle, edit and delete actions,
// and, for records with nested data, the other fields below. It never
// changes its records itself: its owner does, through the callbacks (which
// name the record by its row), and hands it the new records.
// Records that are not objects show their text form as the title.
class DynamicList : public QWidget {
    Q_OBJECT
public:
    using Record = nlohmann::ordered_json;
    using RowAction = std::function<void(int row, const Record &)>;
    DynamicList(std::vector<Record> items, std::vector<FieldDefinition> fields, RowAction onEdit, RowAction onDelete,
                std::function<void()> onAdd, QWidget *parent = nullptr);

    // Shows these records in place of the previous ones, where the list was
    // scrolled to, or scrolled to bring the card of `shownRow` into view.
    void setItems(const std::vector<Record> &items, std::optional<int> shownRow = std::nullopt);

    // The first definition named name, id or title (any case), else the first.
    static const FieldDefinition *titleField(const std::vector<FieldDefinition> &fields);
    // With two or more definitions: the first named description or subtitle,
    // else the second.
    static const FieldDefinition *subtitleField(const std::vector<FieldDefinition> &fields);
    // A field's value in a record (for a nested object, its first child's).
    static std::optional<Record> fieldValue(const FieldDefinition &field, const Record &record);
    // "-" when missing, Yes/No for flags, lists joined by ", ", a nested
    // array as its count of items, else the text form.
    static QString formatFieldValue(const FieldDefinition &field, const std::optional<Record> &value);
    static bool hasNestedData(const std::vector<FieldDefinition> &fields, const Record &record);

private:
    QWidget *buildItems(const std::vector<Record> &items);
    QWidget *buildListItem(int row, const Record &record);
    QWidget *buildNestedData(const Record &record);

    std::vector<FieldDefinition> m_fields;
    RowAction m_onEdit;
    RowAction m_onDelete;
    std::function<void()> m_onAdd;
    QWidget *m_items = nullptr; // the cards, or the empty state
};
