#pragma once

#include "store/record_layout.h"
#include "store/stored_object.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// The stored form of one model definition of the code generator, kept in box
// "models" under its own id. The member order is the stored field order.
class ModelDefinitionHive : public StoredObject {
public:
    ModelDefinitionHive(QString id, QString name, std::optional<QString> apiRoute, nlohmann::ordered_json jsonSchema,
                        bool useFreezed, bool usePagination, QStringList generatedFiles, QString projectId);

    QString id; // the store key
    QString name;
    std::optional<QString> apiRoute;
    nlohmann::ordered_json jsonSchema; // a JSON object: the decoded sample document
    bool useFreezed = false;
    bool usePagination = false;
    QStringList generatedFiles;
    QString projectId; // id of the owning Project

    static std::shared_ptr<const RecordLayout> makeLayout();

private:
    ModelDefinitionHive() = default;
    template <typename>
    friend class TableLayout;
};
