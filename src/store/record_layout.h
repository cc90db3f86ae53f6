#pragma once

#include "store/record_fields.h"
#include "store/store_value.h"

#include <QString>
#include <QStringList>
#include <vector>

// How one record type is stored: its fields in index order. write() gives
// every field (nulls included) so that the encoder writes all of them; read()
// builds a fresh record from the fields found in a frame and throws TypeError
// when a required field is missing or of the wrong kind.
class RecordLayout {
public:
    virtual ~RecordLayout() = default;

    virtual QString typeName() const = 0;
    // Field names by index, for diagnostics and `pendrel store dump`.
    virtual QStringList fieldNames() const = 0;
    // The record's dynamic type is exactly this layout's type.
    virtual bool isExactType(const Record &record) const = 0;
    // The record is this layout's type or derived from it.
    virtual bool isInstance(const Record &record) const = 0;
    virtual std::vector<StoreValue> write(const Record &record) const = 0;
    virtual RecordPtr read(const RecordFields &fields) const = 0;
};
