#pragma once

#include "store/layout_registry.h"
#include "store/store_value.h"

#include <nlohmann/json.hpp>

// Conversions between store values and JSON.
class StoreJson {
public:
    // A JSON document as a store value: objects become maps with text keys,
    // arrays lists of any values, numbers integers or doubles as parsed.
    static StoreValue fromJson(const nlohmann::ordered_json &json);
    // A store value as a plain JSON document. Throws TypeError for a record or
    // a map whose key is not a text.
    static nlohmann::ordered_json toPlainJson(const StoreValue &value);
    // A store value for display: records as {"type": name, "fields": {...}}
    // with their field names, byte lists as arrays of numbers, maps with
    // non-text keys as arrays of [key, value] pairs. Integers and doubles
    // stay apart (5 versus 5.0).
    static nlohmann::ordered_json describe(const StoreValue &value, const LayoutRegistry &registry);
};
