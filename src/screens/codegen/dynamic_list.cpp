/*
 * Shows JSON records as a scrolling column of cards, or a centred message with an add button when
 * there are none. Each call of setItems builds the whole item area anew and swaps it in, carrying
 * the scroll position over. A card picks its title and subtitle fields by name or position, reads
 * their values from the record, and adds a block of further rows if the record holds nested data.
 * Button clicks go straight to the owner's callbacks; the list changes only when the owner calls
 * setItems again.
 */
#include "screens/codegen/dynamic_list.h"

#include "kit/card.h"
#include "kit/kit.h"
#include "kit/list_tile.h"
#include "screens/codegen/preview_data.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using json = nlohmann::ordered_json;

namespace {

// Treats a JSON null like a missing member, so callers have one case to handle. The pointer leads
// into the record and is valid only as long as that record is alive and unchanged.
const json *member(const json &record, const QString &name) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(name.toStdString());
    return found == record.end() || found->is_null() ? nullptr : &*found;
}

// Only a size of exactly 1 takes the singular; an empty array reads "0 items".
QString itemsText(const json &array) {
    return array.size() == 1 ? QStringLiteral("1 item") : QStringLiteral("%1 items").arg(array.size());
}

// The text form of a value, or for a nested array its count of items.
QString shownText(const FieldDefinition &field, const json &value) {
    return field.isNested() && value.is_array() ? itemsText(value) : PreviewData::text(value);
}

// A row "Label: value" with the label in bold.
QWidget *valueRow(const QString &label, const QString &value, int indent) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(indent, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(Kit::label(label + QStringLiteral(": "), Kit::TextRole::Strong));
    auto *text = Kit::label(value);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// The layout must be in place, with the header in it, before setItems runs: setItems appends the
// first item area to that layout, below the header. The callbacks may be empty, in which case
// their buttons do nothing.
DynamicList::DynamicList(std::vector<Record> items, std::vector<FieldDefinition> fields, RowAction onEdit,
                         RowAction onDelete, std::function<void()> onAdd, QWidget *parent)
    : QWidget(parent), m_fields(std::move(fields)), m_onEdit(std::move(onEdit)), m_onDelete(std::move(onDelete)),
      m_onAdd(std::move(onAdd)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::padding);
    auto *header = new QHBoxLayout;
    header->addWidget(
        Kit::label(m_fields.empty() ? QStringLiteral("Items") : m_fields.front().label, Kit::TextRole::Title), 1);
    auto *add = Kit::button(QStringLiteral("Add New"), Kit::ButtonKind::Primary, QStringLiteral("add"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_onAdd) m_onAdd();
    });
    header->addWidget(add);
    column->addLayout(header);
    setItems(items);
}

// The scroll position has to be read before the old area is deleted. It is 0 on the first call and
// after the empty state, since m_items is then no scroll area.
void DynamicList::setItems(const std::vector<Record> &items, std::optional<int> shownRow) {
    const auto *previous = qobject_cast<QScrollArea *>(m_items);
    const int scrolledTo = previous ? previous->verticalScrollBar()->value() : 0;
    QWidget *built = buildItems(items);
    if (m_items) {
        // The new area takes the old one's place in the layout, and only then is the old one
        // deleted along with its cards.
        layout()->replaceWidget(m_items, built);
        delete m_items;
    } else {
        static_cast<QVBoxLayout *>(layout())->addWidget(built, 1);
    }
    m_items = built;
    auto *scroll = qobject_cast<QScrollArea *>(built);
    // Nothing to scroll in the empty state, and a new area already starts at the top.
    if (!scroll || (!shownRow && scrolledTo == 0)) return;
    // Once the new cards are laid out and the scroll range follows them.
    QTimer::singleShot(0, scroll, [scroll, scrolledTo, shownRow] {
        // The scroll bar limits the value to its range, so a list that became shorter ends at its
        // bottom. Restoring comes first, because ensureWidgetVisible then moves only as far as the
        // card needs.
        scroll->verticalScrollBar()->setValue(scrolledTo);
        // Row numbers serve as layout indexes here: buildItems adds one card per record in order,
        // and the stretch after them. Adding anything above the cards would shift this lookup.
        if (QLayoutItem *card = shownRow ? scroll->widget()->layout()->itemAt(*shownRow) : nullptr)
            scroll->ensureWidgetVisible(card->widget());
    });
}

// Returns a QScrollArea exactly when there are records; setItems relies on that type to tell the
// cards from the empty state.
QWidget *DynamicList::buildItems(const std::vector<Record> &items) {
    if (items.empty()) {
        auto *empty = new QWidget;
        auto *column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        auto *text = Kit::label(QStringLiteral("No items found"), Kit::TextRole::Muted);
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        auto *again = Kit::button(QStringLiteral("Add New"), Kit::ButtonKind::Primary, QStringLiteral("add"));
        connect(again, &QPushButton::clicked, this, [this] {
            if (m_onAdd) m_onAdd();
        });
        column->addWidget(again, 0, Qt::AlignCenter);
        column->addStretch(1);
        return empty;
    }
    auto *scroll = new QScrollArea;
    // Lets the content follow the width of the viewport instead of keeping its own size.
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *cards = new QVBoxLayout(content);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(ThemeMetrics::spacing);
    for (int row = 0; row < int(items.size()); ++row) cards->addWidget(buildListItem(row, items[size_t(row)]));
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    cards->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Definition order decides, not the order of the names in the test: with fields id, name the title
// is id. The pointer leads into the given vector, so it must not outlive it.
const FieldDefinition *DynamicList::titleField(const std::vector<FieldDefinition> &fields) {
    for (const FieldDefinition &field : fields) {
        const QString name = field.name.toLower();
        if (name == u"name" || name == u"id" || name == u"title") return &field;
    }
    return fields.empty() ? nullptr : &fields.front();
}

// The choice does not depend on the title's. With fields name, age, description it is description;
// with name, age it falls to age.
const FieldDefinition *DynamicList::subtitleField(const std::vector<FieldDefinition> &fields) {
    if (fields.size() < 2) return nullptr;
    for (const FieldDefinition &field : fields) {
        const QString name = field.name.toLower();
        if (name == u"description" || name == u"subtitle") return &field;
    }
    return &fields[1];
}

// For a nested field with the value {"city":"Oslo"} and city as its first child, the result is
// "Oslo"; if that child is missing, there is no value. An array is returned whole, as is an object
// whose definition has no children. The result is a copy, independent of the record.
std::optional<json> DynamicList::fieldValue(const FieldDefinition &field, const Record &record) {
    const json *value = member(record, field.name);
    if (field.isNested() && value && value->is_object() && field.children && !field.children->empty())
        value = member(*value, field.children->front().name);
    return value ? std::optional<json>(*value) : std::nullopt;
}

// Yes/No needs both a bool field and a real JSON boolean; the string "true" in such a field is
// shown as text. An empty plain array gives an empty text, not "-".
QString DynamicList::formatFieldValue(const FieldDefinition &field, const std::optional<Record> &value) {
    if (!value || value->is_null()) return QStringLiteral("-");
    if (field.type == u"bool" && value->is_boolean())
        return value->get<bool>() ? QStringLiteral("Yes") : QStringLiteral("No");
    if (value->is_array()) {
        if (field.isNested()) return itemsText(*value);
        QStringList parts;
        for (const json &element : *value) parts << PreviewData::text(element);
        return parts.join(QStringLiteral(", "));
    }
    return PreviewData::text(*value);
}

// Decides whether a card gets its lower block at all. An empty nested object counts as data, a
// null does not. A record without nested data shows no more than title and subtitle, however many
// fields it has.
bool DynamicList::hasNestedData(const std::vector<FieldDefinition> &fields, const Record &record) {
    for (const FieldDefinition &field : fields)
        if (field.isNested() && member(record, field.name)) return true;
    return false;
}

QWidget *DynamicList::buildListItem(int row, const Record &record) {
    auto *card = new Card;
    card->setBorderRole(&ThemeColors::divider);
    const FieldDefinition *title = titleField(m_fields);
    const FieldDefinition *subtitle = subtitleField(m_fields);
    // The text form of the whole record stays as the title when the record is not an object or
    // there are no field definitions. An object that lacks the title field gets "No title"
    // instead.
    QString titleText = PreviewData::text(record);
    if (title && record.is_object()) {
        const auto value = fieldValue(*title, record);
        titleText = value ? shownText(*title, *value) : QStringLiteral("No title");
    }
    QString subtitleText;
    if (subtitle) {
        const auto value = fieldValue(*subtitle, record);
        if (value) subtitleText = shownText(*subtitle, *value);
    }
    auto *tile = new ListTile(QString(), titleText, subtitleText);
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    auto *edit = Kit::iconButton(QStringLiteral("edit"), QStringLiteral("Edit"));
    auto *remove = Kit::iconButton(QStringLiteral("delete"), QStringLiteral("Delete"));
    // The handlers keep their own copy of the record and the row it had when the card was built. A
    // changed order or count of records therefore needs setItems, which builds cards with new row
    // numbers.
    connect(edit, &QToolButton::clicked, this, [this, row, record] {
        if (m_onEdit) m_onEdit(row, record);
    });
    connect(remove, &QToolButton::clicked, this, [this, row, record] {
        if (m_onDelete) m_onDelete(row, record);
    });
    actionRow->addWidget(edit);
    actionRow->addWidget(remove);
    tile->setTrailing(actions);
    card->body()->addWidget(tile);
    if (hasNestedData(m_fields, record)) {
        card->body()->addWidget(Kit::divider());
        card->body()->addWidget(buildNestedData(record));
    }
    return card;
}

// Nested fields are listed even when one of them supplies the title or subtitle, since the card's
// head shows only its first child or a count. Plain fields already in the head are skipped.
QWidget *DynamicList::buildNestedData(const Record &record) {
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(ThemeMetrics::padding, 0, ThemeMetrics::padding, 0);
    column->setSpacing(4);
    const FieldDefinition *title = titleField(m_fields);
    const FieldDefinition *subtitle = subtitleField(m_fields);
    for (const FieldDefinition &field : m_fields) {
        if (field.isNested()) {
            const json *value = member(record, field.name);
            // A missing nested field is left out entirely, while a missing child or plain field
            // still gets a row with "-".
            if (!value) continue;
            if (!value->is_object()) { // an array of objects: its count
                column->addWidget(valueRow(field.label, formatFieldValue(field, *value), 0));
                continue;
            }
            column->addWidget(Kit::label(field.label, Kit::TextRole::Strong));
            // Goes one level down: a child that is an object itself is shown in its text form, and
            // a nested child holding an array as its count.
            for (const FieldDefinition &child : field.children.value_or(std::vector<FieldDefinition>{})) {
                const json *childValue = member(*value, child.name);
                column->addWidget(valueRow(
                    child.label, formatFieldValue(child, childValue ? std::optional<json>(*childValue) : std::nullopt),
                    ThemeMetrics::padding));
            }
            continue;
        }
        // Compares by name, so a plain field sharing its name with the title or subtitle field is
        // skipped too.
        if ((title && field.name == title->name) || (subtitle && field.name == subtitle->name)) continue;
        column->addWidget(valueRow(field.label, formatFieldValue(field, fieldValue(field, record)), 0));
    }
    return block;
}
