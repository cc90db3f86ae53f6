#pragma once

#include <QString>

// Writes the providers file: the list state holder (plain or paginated), the
// details state holder keyed by id and the CRUD state holder over the
// repository.
class ProviderGenerator {
public:
    ProviderGenerator(QString modelName, bool usePagination);

    QString generate() const;

private:
    QString m_modelName;
    bool m_usePagination;
};
