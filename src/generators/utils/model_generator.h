#pragma once

#include "generators/utils/field.h"

// Writes the model file: one data class per nested object type of the schema
// (depth first, parent before children) followed by the main class, either as
// plain classes with JSON decoding/encoding or as annotated immutable classes
// whose decoding the package's generated part files supply (each class N
// refers to _$N, _N and _$NFromJson there; a member named otherwise than its
// key carries the key in @JsonKey).
class ModelGenerator {
public:
    ModelGenerator(QString modelName, const Schema &schema, bool useFreezed);

    QString generate() const;

private:
    void writeClass(QString &out, const QString &name, const Schema &schema) const;
    static void writeRegularModel(QString &out, const QString &name, const Schema &schema);
    static void writeFreezedModel(QString &out, const QString &name, const Schema &schema);

    QString m_modelName;
    const Schema &m_schema;
    bool m_useFreezed;
};
