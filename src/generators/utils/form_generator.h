#pragma once

#include "generators/utils/field.h"

#include <QStringList>

// Writes the form widget file: one text input per scalar field, a titled card
// per nested object, validation and a submit handler that builds the model.
// The schema is walked three times (controllers, inputs, construction); names
// come from the raw key and its direct parent's key only.
class FormGenerator {
public:
    FormGenerator(QString modelName, const Schema &schema);

    QString generate() const;

private:
    static const QStringList &cardTemplate(); // cut at %INPUTS%
    static const QString &inputTemplate();
    static const QString &numberCheckTemplate();
    static void writeControllers(QString &out, const Schema &schema, const QString *parent);
    static void writeInputs(QString &out, const Schema &schema, const QString *parent);
    static void writeConstruction(QString &out, const Schema &schema, const QString *parent);

    QString m_modelName;
    const Schema &m_schema;
};
