/*
 * Defines how a model definition is stored: a codec for its JSON sample document and the layout
 * that lists its fields. Writing turns the document into a store value through StoreJson, and
 * reading converts it back after checking that the field holds a map. The codec stands before
 * makeLayout() because a template must be specialised before its first use.
 */
#include "models/model_definition_hive.h"

#include "base/errors.h"
#include "store/store_json.h"
#include "store/table_layout.h"

// The sample document is stored as a map from text to any value.
template <>
struct FieldCodec<nlohmann::ordered_json> {
    static StoreValue write(const nlohmann::ordered_json &v) { return StoreJson::fromJson(v); }
    static nlohmann::ordered_json read(const RecordFields &f, int i) {
        // Called for its check alone; the result is dropped and the value is fetched again through
        // at() for the conversion.
        f.map(i); // a required map
        try {
            return StoreJson::toPlainJson(f.at(i));
        } catch (const TypeError &) {
            // A TypeError from inside the document is reported as a failure of field i as a whole,
            // naming the expected type. Nothing is returned after this call, so the function
            // relies on fail() not coming back.
            f.fail(i, "Map<String, dynamic>");
        }
    }
};

ModelDefinitionHive::ModelDefinitionHive(QString id, QString name, std::optional<QString> apiRoute,
                                         nlohmann::ordered_json jsonSchema, bool useFreezed, bool usePagination,
                                         QStringList generatedFiles, QString projectId)
    : id(std::move(id)), name(std::move(name)), apiRoute(std::move(apiRoute)), jsonSchema(std::move(jsonSchema)),
      useFreezed(useFreezed), usePagination(usePagination), generatedFiles(std::move(generatedFiles)),
      projectId(std::move(projectId)) {}

std::shared_ptr<const RecordLayout> ModelDefinitionHive::makeLayout() {
    using T = ModelDefinitionHive;
    // The list follows the stored field order, so entries must keep their places. The two flags
    // name requiredFlag as their reader, unlike the other fields, which leave the choice to
    // field().
    return std::make_shared<TableLayout<T>>(QStringLiteral("ModelDefinitionHive"),
                                            std::vector<LayoutField<T>>{
                                                field("id", &T::id),
                                                field("name", &T::name),
                                                field("apiRoute", &T::apiRoute),
                                                field("jsonSchema", &T::jsonSchema),
                                                field("useFreezed", &T::useFreezed, &RecordFields::requiredFlag),
                                                field("usePagination", &T::usePagination, &RecordFields::requiredFlag),
                                                field("generatedFiles", &T::generatedFiles),
                                                field("projectId", &T::projectId),
                                            });
}
