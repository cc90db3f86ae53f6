/*
 * Runs small JSON samples through schemaOf and FormGenerator and compares the Dart text that comes
 * out. Single lines are looked up anywhere in the text with hasLine, while the arguments passed to
 * the model's constructor are cut out and compared as a list, so that their order and number count
 * as well. Both comparisons are on whole lines, which makes the indentation part of what is
 * expected: a change of layout in the generator shows up here as a failure.
 */
#include "generators/utils/form_generator.h"

#include "generator_test_support.h"

#include <gtest/gtest.h>

namespace {

QString form(const char *json, const QString &name = "User") { return FormGenerator(name, schemaOf(json)).generate(); }

// The opening marker names User, so this works for forms built with the default name; with another
// name the marker is not found and the list comes back empty. Nested constructor calls close with
// a deeper-indented "),", so they do not end the slice early.
QStringList constructionLines(const QString &text) {
    return linesBetween(text, "                  final data = User(", "                  );");
}

} // namespace

TEST(FormGenerator, ScalarControllersInputsAndConstruction) {
    const QString text = form(R"({"name": "A", "age": 3})");
    for (const char *line : {
             "    final nameController = useTextEditingController(",
             "      text: initialData?.name?.toString() ?? '',",
             "    final ageController = useTextEditingController(",
             "                controller: nameController,",
             "                  labelText: 'Name',",
             "                  labelText: 'Age',",
             "                    return 'Please enter Age';",
         })
        EXPECT_TRUE(hasLine(text, line)) << line;
    // The count of one ties the number check to age alone: a text field such as name must not get
    // it.
    EXPECT_EQ(text.count("                  if (num.tryParse(value ?? '') == null) {"), 1);
    // Cutting out the block that starts at age's controller shows that the message belongs to that
    // input, which a search of the whole text could not tell.
    const QStringList ageInput = linesBetween(text, "                controller: ageController,", "            ),");
    EXPECT_TRUE(ageInput.contains("                    return 'Please enter a valid number';"));
    EXPECT_EQ(constructionLines(text), QStringList({"                    name: nameController.text,",
                                                    "                    age: int.parse(ageController.text),"}));
}

TEST(FormGenerator, ConstructionPerScalarType) {
    // One key for each scalar the parser infers. The null sample becomes a nullable String, so z
    // is read from its controller as plain text, exactly like s.
    const QString text = form(R"({"n": 1, "d": 1.5, "b": true, "s": "x", "z": null})");
    EXPECT_EQ(constructionLines(text), QStringList({
                                           "                    n: int.parse(nController.text),",
                                           "                    d: double.parse(dController.text),",
                                           "                    b: bController.text.toLowerCase() == 'true',",
                                           "                    s: sController.text,",
                                           "                    z: zController.text,",
                                       }));
    // The generator writes nullability into the condition as a literal. For z it is !true, which
    // makes the whole test false, so an empty input passes; the other four fields get !false and
    // stay mandatory, hence one line here and four below.
    EXPECT_TRUE(hasLine(text, "                  if (!true && (value == null || value.isEmpty)) {"));
    EXPECT_EQ(text.count("                  if (!false && (value == null || value.isEmpty)) {"), 4);
}

TEST(FormGenerator, RawKeysNameControllersAndConstructorArguments) {
    const QString text = form(R"({"first_name": "A"})");
    EXPECT_TRUE(hasLine(text, "    final first_nameController = useTextEditingController("));
    EXPECT_TRUE(hasLine(text, "      text: initialData?.first_name?.toString() ?? '',"));
    EXPECT_TRUE(hasLine(text, "                  labelText: 'First Name',"));
    EXPECT_EQ(constructionLines(text), QStringList({"                    first_name: first_nameController.text,"}));
}

TEST(FormGenerator, KeysThatAreNoIdentifiersAreMendedAndLabelsEscaped) {
    // The property path mends each key by itself, giving class_ and it_s. The controller name has
    // plain class before the joining underscore, class_it_sController, because a reserved word
    // followed by more text is no longer reserved. The label keeps the apostrophe and escapes it
    // for the Dart string.
    const QString text = form(R"({"created-at": "A", "class": {"it's": 1}})");
    EXPECT_TRUE(hasLine(text, "    final created_atController = useTextEditingController("));
    EXPECT_TRUE(hasLine(text, "      text: initialData?.created_at?.toString() ?? '',"));
    EXPECT_TRUE(hasLine(text, "      text: initialData?.class_?.it_s?.toString() ?? '',"));
    EXPECT_TRUE(hasLine(text, "                  labelText: 'It\\'s',"));
    EXPECT_EQ(
        constructionLines(text),
        QStringList({"                    created_at: created_atController.text,", "                    class_: Class(",
                     "                    it_s: int.parse(class_it_sController.text),", "                    ),"}));
}

TEST(FormGenerator, NestedObjectsUseOnlyTheDirectParentKey) {
    const QString text = form(R"({"address": {"city": "X", "geo": {"lat": 1.5}}, "tags": ["a"]})");
    EXPECT_TRUE(hasLine(text, "    final address_cityController = useTextEditingController("));
    EXPECT_TRUE(hasLine(text, "      text: initialData?.address?.city?.toString() ?? '',"));
    EXPECT_TRUE(hasLine(text, "    final geo_latController = useTextEditingController("));
    EXPECT_TRUE(hasLine(text, "      text: initialData?.geo?.lat?.toString() ?? '',"));
    EXPECT_TRUE(hasLine(text, "                      'Address',"));
    EXPECT_TRUE(hasLine(text, "                      'Geo',"));
    // Searching the whole text covers controller, input and constructor argument at once: a list
    // of scalars leaves no trace in the form.
    EXPECT_FALSE(text.contains("tags"));
    EXPECT_EQ(constructionLines(text), QStringList({
                                           "                    address: Address(",
                                           "                    city: address_cityController.text,",
                                           "                    geo: Geo(",
                                           "                    lat: double.parse(geo_latController.text),",
                                           "                    ),",
                                           "                    ),",
                                       }));
}

TEST(FormGenerator, ArrayOfObjectsIsDescendedIntoAsAList) {
    const QString text = form(R"({"items": [{"sku": "A"}]})");
    EXPECT_TRUE(hasLine(text, "    final items_skuController = useTextEditingController("));
    EXPECT_EQ(constructionLines(text),
              QStringList({"                    items: List(", "                    sku: items_skuController.text,",
                           "                    ),"}));
}

TEST(FormGenerator, EmptySchemaHasOnlyTheSubmitButton) {
    const QString text = form("{}", "UserProfile");
    EXPECT_TRUE(hasLine(text, "import './user_profile.dart';"));
    EXPECT_TRUE(hasLine(text, "class UserProfileForm extends HookConsumerWidget {"));
    EXPECT_FALSE(text.contains("useTextEditingController"));
    EXPECT_FALSE(text.contains("TextFormField"));
    // The line break inside the expected text pins the spacer directly behind the opening bracket,
    // so no input or heading can stand before it.
    EXPECT_TRUE(text.contains("          children: [\n            const SizedBox(height: 24),\n"));
    // The closing line follows the opening one at once, which proves that the constructor call has
    // no arguments.
    EXPECT_TRUE(text.contains("                  final data = UserProfile(\n                  );\n"));
}
