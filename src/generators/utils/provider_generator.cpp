/*
 * Fills the list state holder first, then sets it into the surrounding providers text. The
 * pagination flag picks both the list template and the extra import, so the two agree.
 */
#include "generators/utils/provider_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/string_utils.h"
#include "generators/utils/template_file.h"

ProviderGenerator::ProviderGenerator(QString modelName, bool usePagination)
    : m_modelName(std::move(modelName)), m_usePagination(usePagination) {}

// The list state holder is plain or paginated; only the paginated one needs
// the paginated response import.
QString ProviderGenerator::generate() const {
    // The templates are read on the first call and kept for the life of the process, all three
    // whichever mode is asked for.
    static const QString text = TemplateFile::read(u"providers.tmpl");
    static const QString plainList = TemplateFile::read(u"providers_list_plain.tmpl");
    static const QString paginatedList = TemplateFile::read(u"providers_list_paginated.tmpl");
    const QString c = StringUtils::camelCase(m_modelName);
    // Filled separately so that its own N and C are replaced before the text is inserted as LIST.
    const QString list =
        CodeTemplate::fill(m_usePagination ? paginatedList : plainList, {{u"N", m_modelName}, {u"C", c}});
    return CodeTemplate::fill(
        text, {{u"N", m_modelName},
               {u"S", StringUtils::snakeCase(m_modelName)},
               {u"C", c},
               {u"PAGINATION", m_usePagination ? u"import '../models/paginated_response.dart';\n" : u""},
               {u"LIST", list}});
}
