#include "generators/utils/repository_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/dart_names.h"
#include "generators/utils/string_utils.h"
#include "generators/utils/template_file.h"

RepositoryGenerator::RepositoryGenerator(QString modelName, std::optional<QString> apiRoute, bool usePagination)
    : m_modelName(std::move(modelName)), m_apiRoute(std::move(apiRoute)), m_usePagination(usePagination) {}

// The route goes into the request paths as typed, written so that the string
// literal's value is exactly that text (a quote or '$' in it stays text).
QString RepositoryGenerator::generate() const {
    if (!m_apiRoute) return {};
    static const QString text = TemplateFile::read(u"repository.tmpl");
    static const QString plainGetAll = TemplateFile::read(u"repository_get_all_plain.tmpl");
    static const QString paginatedGetAll = TemplateFile::read(u"repository_get_all_paginated.tmpl");
    const QString n = m_modelName;
    const QString c = StringUtils::camelCase(m_modelName);
    const QString route = DartNames::stringContent(*m_apiRoute);
    const QString getAll =
        CodeTemplate::fill(m_usePagination ? paginatedGetAll : plainGetAll, {{u"N", n}, {u"C", c}, {u"ROUTE", route}});
    return CodeTemplate::fill(
        text, {{u"N", n}, {u"S", StringUtils::snakeCase(m_modelName)}, {u"ROUTE", route}, {u"GET_ALL", getAll}});
}
