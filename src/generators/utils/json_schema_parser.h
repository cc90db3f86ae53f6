#pragma once

#include "generators/utils/field.h"

#include <nlohmann/json.hpp>
#include <string_view>

// Infers a schema from a decoded sample document. Only the first element of
// an array is inspected; integers are told from doubles by how the number
// was written (1 is int, 1.0 and 1e3 are double). A nested object's class is
// named after its key (DartNames::className).
class JsonSchemaParser {
public:
    // Deepest nesting of objects and arrays accepted, the document being level
    // 1. The generators walk the schema recursively, and a sample is kept in
    // the record store, which reads values only so deep; no real sample comes
    // near this.
    static constexpr int maxDepth = 256;
    // The largest sample file read; a sample is one record of an API.
    static constexpr qint64 maxSampleBytes = 16 << 20;

    // A new schema for `value`; empty when `value` is not an object. Throws
    // FormatException when objects and arrays nest deeper than maxDepth.
    static Schema parse(const nlohmann::ordered_json &value);

    // Decodes sample text, keeping key order. Throws FormatException with the
    // decoder's message for text that is not JSON, and when objects and
    // arrays nest deeper than maxDepth.
    static nlohmann::ordered_json decode(std::string_view text);
};
