#pragma once

#include "generators/utils/field.h"

// Writes the list widget file: a paged, searchable, filterable grid of
// selectable cards over the paginated list state holder, with create/edit
// dialogs that reuse the generated form, single and bulk delete, a filter form
// and an item card whose header shows the first two keys and whose details
// show the rest.
class ListGenerator {
public:
    ListGenerator(QString modelName, const Schema &schema);

    QString generate() const;

private:
    QString headerTitles() const;
    QString details() const;

    QString m_modelName;
    const Schema &m_schema;
};
