#pragma once

#include "generators/utils/field.h"

#include <nlohmann/json.hpp>
#include <string_view>

// Infers a schema from a decoded sample document. Only the first element of
// an array is inspected; integers are told from doubles by how the number
// was written (1 is int, 1.0 and 1e3 are double). A nested object's class is
// named after its key (generateClassName), made a Dart identifier by
// DartNames::identifier where that name is not one.
class JsonSchemaParser {
public:
    // Deepest chain of nested objects accepted; the generators walk the schema
    // recursively, and no real sample comes near this.
    static constexpr int maxDepth = 256;

    // A new schema for `value`; empty when `value` is not an object. Throws
    // RangeError for an object key that cannot be named (empty segment) and
    // FormatException when objects nest deeper than maxDepth.
    static Schema parse(const nlohmann::ordered_json &value);

    // Decodes sample text, keeping key order. Throws FormatException with the
    // decoder's message for text that is not JSON.
    static nlohmann::ordered_json decode(std::string_view text);
};
