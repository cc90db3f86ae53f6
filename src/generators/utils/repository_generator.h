#pragma once

#include <QString>
#include <optional>

// Writes the repository file: an annotated state-holder class with getAll
// (plain or paginated), getById, create, update and delete against the API
// route. Without a route there is nothing to call, and the text is empty.
class RepositoryGenerator {
public:
    RepositoryGenerator(QString modelName, std::optional<QString> apiRoute, bool usePagination);

    QString generate() const;

private:
    QString m_modelName;
    std::optional<QString> m_apiRoute;
    bool m_usePagination;
};
