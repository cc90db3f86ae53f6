/*
 * Exercises the preview form and list, which build their widgets from field definitions and JSON
 * records. The static functions for validating, choosing fields and formatting are called directly
 * with small tables of cases. The widget tests construct a whole DynamicForm or DynamicList, then
 * type, click and read labels as a user would, with results arriving through callbacks. Inputs are
 * looked up by field name, and those inside a nested field by parent and child, as in
 * "address.city".
 */
#include "kit/material_switch.h"
#include "screens/codegen/dynamic_form.h"
#include "screens/codegen/dynamic_list.h"
#include "screens/codegen/preview_form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

// The label is the name with a capital first letter, so "id" gives "Id" and the expected message
// "Please enter Id". The name must not be empty, as its first character is accessed. Children stay
// unset unless the field is nested.
FieldDefinition field(const QString &name, const QString &type, bool required = true,
                      std::optional<std::vector<FieldDefinition>> children = std::nullopt) {
    QString label = name;
    label[0] = label[0].toUpper();
    return {name, type, label, required, std::move(children)};
}

// findChildren searches the whole tree below the widget, so labels inside nested parts are found
// too.
QStringList labels(QWidget *widget) {
    QStringList texts;
    for (auto *label : widget->findChildren<QLabel *>()) texts << label->text();
    return texts;
}

} // namespace

TEST(DynamicFormTest, ValidatesRequiredAndNumericFields) {
    struct Case {
        FieldDefinition field;
        QString text;
        std::optional<QString> error;
    };
    // "1.5" is refused for an int, while "2" is fine for a double. An empty optional field passes,
    // and for a required String two blanks count as a value.
    const std::vector<Case> cases = {
        {field("id", "int"), "", "Please enter Id"},   {field("id", "int"), "1.5", "Please enter a valid number"},
        {field("id", "int"), "12", std::nullopt},      {field("price", "double"), "x", "Please enter a valid number"},
        {field("price", "double"), "2", std::nullopt}, {field("note", "String", false), "", std::nullopt},
        {field("note", "String"), "  ", std::nullopt},
    };
    for (const Case &c : cases) EXPECT_EQ(DynamicForm::validate(c.field, c.text), c.error) << c.text.toStdString();
}

TEST(DynamicFormTest, SubmitsTypedValuesAndOneLevelOfNesting) {
    // Stays empty until the callback runs, which lets the test tell a refused submit from an
    // accepted one.
    std::optional<json> submitted;
    const auto geo = field("geo", "nested", true, std::vector{field("lat", "double")});
    DynamicForm form({field("id", "int"), field("price", "double"), field("count", "int", false),
                      field("active", "bool"), field("note", "String", false),
                      field("address", "nested", true, std::vector{field("city", "String"), geo})},
                     [&submitted](const json &r) { submitted = r; });
    EXPECT_EQ(form.submitButton()->text(), "Create");
    EXPECT_FALSE(form.submit());
    EXPECT_EQ(form.fieldWidget("id")->errorText(), "Please enter Id");
    EXPECT_FALSE(submitted);

    form.controller("id")->setText("7");
    form.controller("price")->setText("2");
    form.controller("address.city")->setText("Oslo");
    form.controller("geo.lat")->setText("1.5"); // the direct parent only
    // Clicked twice, so the switch ends up off again and false is submitted.
    form.fieldWidget("active")->toggle()->click();
    form.fieldWidget("active")->toggle()->click();
    ASSERT_TRUE(form.submit());
    // Comparing the dumped text also checks key order and number types: "2" in a double field
    // becomes 2.0. The untouched optional count becomes 0, the note an empty string, and geo is
    // left out of address.
    EXPECT_EQ(submitted->dump(),
              R"({"id":7,"price":2.0,"count":0,"active":false,"note":"","address":{"city":"Oslo"}})");
}

TEST(DynamicFormTest, InitialDataFillsInputsAndTheSwitch) {
    // The record gives the flag as the text "TRUE", which must still turn the switch on, and has
    // no zip, whose input must stay empty. Passing a record also changes the button from Create to
    // Update.
    const json record = json::parse(R"({"id": 3, "active": "TRUE", "address": {"city": "Rome"}})");
    DynamicForm form({field("id", "int"), field("active", "bool"),
                      field("address", "nested", true, std::vector{field("city", "String"), field("zip", "String")})},
                     {}, record);
    EXPECT_EQ(form.submitButton()->text(), "Update");
    EXPECT_EQ(form.controller("id")->text(), "3");
    EXPECT_TRUE(form.fieldWidget("active")->toggle()->isChecked());
    EXPECT_EQ(form.controller("address.city")->text(), "Rome");
    EXPECT_EQ(form.controller("address.zip")->text(), "");
    EXPECT_TRUE(labels(&form).contains("Address"));
}

TEST(DynamicListTest, ChoosesTitleAndSubtitleFields) {
    struct Case {
        QStringList names;
        QString title, subtitle;
    };
    // In the third case "Subtitle" comes first and contains "title", yet "Title" is chosen as the
    // title. With sku alone, the only field becomes the title and no subtitle is left.
    const std::vector<Case> cases = {
        {{"id", "title", "body"}, "id", "title"},
        {{"name", "description", "price"}, "name", "description"},
        {{"price", "Subtitle", "Title"}, "Title", "Subtitle"},
        {{"sku"}, "sku", ""},
    };
    for (const Case &c : cases) {
        std::vector<FieldDefinition> fields;
        for (const QString &name : c.names) fields.push_back(field(name, "String"));
        EXPECT_EQ(DynamicList::titleField(fields)->name, c.title);
        const FieldDefinition *subtitle = DynamicList::subtitleField(fields);
        // A missing subtitle is a null pointer; it is mapped to an empty QString, which equals the
        // "" in the table.
        EXPECT_EQ(subtitle ? subtitle->name : QString(), c.subtitle);
    }
}

TEST(DynamicListTest, FormatsValuesAndShowsDetailsOnlyForNestedData) {
    EXPECT_EQ(DynamicList::formatFieldValue(field("a", "bool"), json(true)), "Yes");
    EXPECT_EQ(DynamicList::formatFieldValue(field("a", "List"), json::parse(R"([1, "x", 2.5])")), "1, x, 2.5");
    // A value that is absent is shown as a dash, and a nested array by its number of items.
    EXPECT_EQ(DynamicList::formatFieldValue(field("a", "int"), std::nullopt), "-");
    EXPECT_EQ(DynamicList::formatFieldValue(field("a", "nested"), json::parse("[{}, {}]")), "2 items");

    const std::vector<FieldDefinition> fields = {field("id", "int"), field("title", "String"), field("body", "String"),
                                                 field("author", "nested", true, std::vector{field("name", "String")})};
    const json plain = json::parse(R"({"id": 1, "title": "T", "body": "B"})");
    const json nested = json::parse(R"({"id": 2, "title": "U", "body": "C", "author": {"name": "Ann"}})");
    // For a nested field the value is not the object itself but the name found inside it.
    EXPECT_EQ(DynamicList::fieldValue(fields[3], nested), json("Ann"));
    DynamicList list({plain, nested}, fields, {}, {}, {});
    const QStringList shown = labels(&list);
    EXPECT_EQ(shown.count("Body: "), 1); // only the record with nested data has a detail block
    EXPECT_TRUE(shown.contains("Author"));
    EXPECT_TRUE(shown.contains("Ann"));
}

// The empty list has two buttons; the last one created calls the add callback, and one click must
// call it once.
TEST(DynamicListTest, AnEmptyListOffersToAdd) {
    int added = 0;
    DynamicList list({}, {field("id", "int")}, {}, {}, [&added] { ++added; });
    EXPECT_TRUE(labels(&list).contains("No items found"));
    const auto buttons = list.findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 2);
    buttons.back()->click();
    EXPECT_EQ(added, 1);
}
