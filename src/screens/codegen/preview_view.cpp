/*
 * Builds a two-tab card from a schema and preview data: one tab holds a form of all schema fields,
 * the other a list of records. The form tab only reports what was submitted; it never touches the
 * records. List callbacks lead to a dialog that ends in saveItem() or in the erase of
 * confirmDelete(). Both change m_records first, then hand the whole vector to the list and show a
 * snack bar, so m_records is the one source the list is refilled from.
 */
#include "screens/codegen/preview_view.h"

#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "kit/styled_dialog.h"
#include "kit/tab_widget.h"
#include "screens/codegen/dynamic_form.h"
#include "screens/codegen/dynamic_list.h"
#include "screens/codegen/preview_data.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

using json = nlohmann::ordered_json;

namespace {

constexpr int kMaxItemFormHeight = 480;

// The scroll area takes ownership of the content and stretches it to the viewport. It is returned
// without a parent, so the caller has to put it into a tab or dialog.
QScrollArea *scrolling(QWidget *content) {
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

PreviewView::PreviewView(const Schema &schema, const std::optional<QString> &listField, const json &data,
                         QWidget *parent)
    : Card(parent), m_listFields(PreviewData::listFields(schema, listField)), m_tabs(new TabWidget) {
    m_form = new DynamicForm(FieldDefinition::fromSchema(schema), [this](const json &result) {
        SnackBarHost::of(this)->showMessage(QStringLiteral("Form submitted: ") + PreviewData::text(result));
    });
    auto *formPage = new QWidget;
    auto *formColumn = new QVBoxLayout(formPage);
    formColumn->setContentsMargins(ThemeMetrics::padding, ThemeMetrics::padding, ThemeMetrics::padding,
                                   ThemeMetrics::padding);
    formColumn->addWidget(m_form);
    m_tabs->addTab(scrolling(formPage), QStringLiteral("Form Preview"));

    // The records and m_listFields have to be filled before the list is built, since both are
    // passed to its constructor.
    m_records = PreviewData::listRecords(data, listField);
    m_list = new DynamicList(
        m_records, m_listFields, [this](int row, const json &) { openItemDialog(row); },
        [this](int row, const json &) { confirmDelete(row); }, [this] { openItemDialog(std::nullopt); });
    auto *listPage = new QWidget;
    auto *listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(ThemeMetrics::padding, ThemeMetrics::padding, ThemeMetrics::padding,
                                   ThemeMetrics::padding);
    listColumn->addWidget(m_list);
    m_tabs->addTab(listPage, QStringLiteral("List Preview"));
    body()->addWidget(m_tabs);
}

// A given row must be a valid index into m_records; no row means a new record. The same value
// decides the title, the starting values and what saveItem() does.
void PreviewView::openItemDialog(std::optional<int> row) {
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(row ? QStringLiteral("Edit Item") : QStringLiteral("Create New Item"));
    // The guard turns null once the dialog is destroyed, so the callback can skip accept() and
    // still save the values.
    QPointer<StyledDialog> guard(dialog);
    // This is a copy, so m_records stays as it is until the form delivers its values.
    const std::optional<json> record = row ? std::optional<json>(m_records[size_t(*row)]) : std::nullopt;
    auto *form = new DynamicForm(
        m_listFields,
        [this, guard, row](const json &values) {
            if (guard) guard->accept();
            saveItem(row, values);
        },
        record);
    auto *scroll = scrolling(form);
    // As tall as the form, up to a height that leaves the dialog on screen;
    // longer forms scroll.
    scroll->setMinimumHeight(std::min(form->sizeHint().height(), kMaxItemFormHeight));
    dialog->setContent(scroll);
    m_dialog = dialog;
    dialog->open();
}

// A new record is the form's values; an edited one takes them over its own,
// keeping what the form does not show.
void PreviewView::saveItem(std::optional<int> row, const json &values) {
    if (row) {
        // For example, values {"name": "b"} over a record {"id": 1, "name": "a"} give {"id": 1,
        // "name": "b"}.
        json &record = m_records[size_t(*row)];
        for (const auto &[key, value] : values.items()) record[key] = value;
    } else {
        m_records.push_back(values);
    }
    // For a new record the size is read after the push: with three records before, the index
    // passed is 3.
    m_list->setItems(m_records, row.value_or(int(m_records.size()) - 1));
    SnackBarHost::of(this)->showMessage(row ? QStringLiteral("Item updated") : QStringLiteral("Item created"));
}

void PreviewView::confirmDelete(int row) {
    auto *dialog = new StyledDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(QStringLiteral("Delete Item"));
    dialog->setMessage(QStringLiteral("Are you sure you want to delete this item?"));
    dialog->addAction(QStringLiteral("Cancel"), Kit::ButtonKind::Text);
    dialog->addAction(QStringLiteral("Delete"), Kit::ButtonKind::DangerText, [this, row] {
        // The row must still be a valid index. Later records move down by one, so after row 1 of
        // three is erased the old row 2 is row 1.
        m_records.erase(m_records.begin() + row);
        m_list->setItems(m_records);
        SnackBarHost::of(this)->showMessage(QStringLiteral("Item deleted"));
    });
    // Deletion on close resets this QPointer, so openDialog() returns null again afterwards.
    m_dialog = dialog;
    dialog->open();
}
