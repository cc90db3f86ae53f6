/*
 * Gives each kind of store value a fixed name for messages; the strings are literals, so callers
 * never free them.
 */
#include "store/store_value.h"

const char *kindName(StoreValue::Kind kind) {
    switch (kind) {
    case StoreValue::Kind::Null:
        return "null";
    case StoreValue::Kind::Int:
        return "int";
    case StoreValue::Kind::Double:
        return "double";
    case StoreValue::Kind::Flag:
        return "bool";
    case StoreValue::Kind::Text:
        return "String";
    case StoreValue::Kind::Bytes:
        return "bytes";
    case StoreValue::Kind::IntList:
        return "List<int>";
    case StoreValue::Kind::DoubleList:
        return "List<double>";
    case StoreValue::Kind::FlagList:
        return "List<bool>";
    case StoreValue::Kind::TextList:
        return "List<String>";
    case StoreValue::Kind::List:
        return "List";
    case StoreValue::Kind::Map:
        return "Map";
    case StoreValue::Kind::Record:
        return "record";
    }
    // Reached only by a number outside the enumerators. With no default case above, compilers can
    // warn when a new kind lacks a name.
    return "?";
}
