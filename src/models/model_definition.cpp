/*
 * Creates ids for model definitions and copies definitions to and from their stored record, which
 * carries the owning project's id as well.
 */
#include "models/model_definition.h"

#include "models/model_definition_hive.h"

#include <QDateTime>
#include <chrono>

QString ModelDefinition::newId() {
    // QDateTime keeps milliseconds only; the microseconds come from the system clock.
    const auto now = std::chrono::system_clock::now();
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // Both parts of the id come from the single clock reading above, so they cannot disagree. For
    // 1700000000012345 microseconds the text shows whole seconds, and the remainder 12345 is
    // padded to "012345".
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(micros / 1000);
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.")) +
           QString::number(micros % 1000000).rightJustified(6, u'0');
}

std::shared_ptr<ModelDefinitionHive> ModelDefinition::toHive(const QString &projectId) const {
    return std::make_shared<ModelDefinitionHive>(id, name, apiRoute, jsonSchema, useFreezed, usePagination,
                                                 generatedFiles, projectId);
}

// Filled by position, so the order must follow ModelDefinition's members.
ModelDefinition ModelDefinition::fromHive(const ModelDefinitionHive &hive) {
    return {hive.id,         hive.name,          hive.apiRoute,      hive.jsonSchema,
            hive.useFreezed, hive.usePagination, hive.generatedFiles};
}
