/*
 * Record layouts can be reached two ways: by id through a map when a record is read, and by a
 * record's dynamic type when it is written. Registration adds the id to the map and the order list
 * together, so forRecord can call at() for a listed id without checking it.
 */
#include "store/layout_registry.h"

#include "base/errors.h"
#include "store/store_format.h"

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

QString readableTypeName(const std::type_info &type) {
    int status = 0;
    char *demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The text is copied into the QString before the demangler's malloc'd buffer is freed.
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

} // namespace

void LayoutRegistry::registerLayout(int typeId, std::shared_ptr<const RecordLayout> layout) {
    if (typeId < 0 || typeId > store_format::kMaxTypeId)
        throw RangeError(QStringLiteral("TypeId %1 not allowed.").arg(typeId));
    if (m_byId.count(typeId)) throw StateError(QStringLiteral("TypeId %1 is already registered.").arg(typeId));
    m_byId.emplace(typeId, std::move(layout));
    m_order.push_back(typeId);
}

const RecordLayout *LayoutRegistry::byTypeId(int typeId) const {
    const auto it = m_byId.find(typeId);
    return it == m_byId.end() ? nullptr : it->second.get();
}

LayoutRegistry::Match LayoutRegistry::forRecord(const Record &record) const {
    for (const int id : m_order)
        if (m_byId.at(id)->isExactType(record)) return {id, m_byId.at(id).get()};
    // A second pass, so that a base type registered early cannot claim a record whose own type was
    // registered later.
    for (const int id : m_order)
        if (m_byId.at(id)->isInstance(record)) return {id, m_byId.at(id).get()};
    throw Exception(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                        .arg(readableTypeName(typeid(record))));
}
