/*
 * Checks model names and passes the parsed sample and the options to the generators that write the
 * Dart texts. The constructor does not call validateModelName(), so a caller has to do that first.
 * The model, form and list are built from the parsed schema, the repository and providers from the
 * name and options, and the HTTP service and API types from nothing held here.
 */
#include "generators/code_generator.h"

#include "generators/utils/api_types_generator.h"
#include "generators/utils/dart_names.h"
#include "generators/utils/form_generator.h"
#include "generators/utils/http_service_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "generators/utils/list_generator.h"
#include "generators/utils/model_generator.h"
#include "generators/utils/provider_generator.h"
#include "generators/utils/repository_generator.h"

using namespace Qt::Literals::StringLiterals;

std::optional<QString> CodeGenerator::validateModelName(const QString &name) {
    if (name.isEmpty()) return u"The model name is empty."_s;
    const QString quoted = u"\u201C"_s + name + u"\u201D"_s;
    const bool asciiLetterFirst = (name[0] >= u'a' && name[0] <= u'z') || (name[0] >= u'A' && name[0] <= u'Z');
    // The first-letter test rules out a leading '_', and '$' needs its own test, because
    // hasIdentifierForm() accepts both.
    if (!asciiLetterFirst || !DartNames::hasIdentifierForm(name) || name.contains(u'$'))
        return u"The model name "_s + quoted +
               u" is not a valid Dart class name: use letters, digits and underscores, starting with a letter "
               u"(for example User or UserProfile)."_s;
    if (DartNames::isReserved(name) || DartNames::isBuiltIn(name))
        return u"The model name "_s + quoted + u" is a word Dart reserves; choose another name."_s;
    if (name.endsWith(u'_') || name.contains(u"__"))
        return u"The model name "_s + quoted + u" ends with an underscore or has two in a row; remove them."_s;
    return std::nullopt;
}

// m_schema is parsed from the member m_jsonSchema, since the parameter has been moved from by
// then. This relies on m_jsonSchema being declared before m_schema: members are initialised in
// declaration order, whatever the order written here.
CodeGenerator::CodeGenerator(QString modelName, nlohmann::ordered_json jsonSchema, bool useFreezed,
                             std::optional<QString> apiRoute, bool usePagination)
    : m_modelName(std::move(modelName)), m_jsonSchema(std::move(jsonSchema)), m_useFreezed(useFreezed),
      m_apiRoute(std::move(apiRoute)), m_usePagination(usePagination), m_schema(JsonSchemaParser::parse(m_jsonSchema)) {
}

QString CodeGenerator::generateModel() const { return ModelGenerator(m_modelName, m_schema, m_useFreezed).generate(); }

QString CodeGenerator::generateRepository() const {
    return RepositoryGenerator(m_modelName, m_apiRoute, m_usePagination).generate();
}

QString CodeGenerator::generateProviders() const { return ProviderGenerator(m_modelName, m_usePagination).generate(); }

QString CodeGenerator::generateHttpService() const { return HttpServiceGenerator().generate(); }

QString CodeGenerator::generateApiTypes() const { return ApiTypesGenerator().generate(); }

QString CodeGenerator::generateForm() const { return FormGenerator(m_modelName, m_schema).generate(); }

QString CodeGenerator::generateList() const { return ListGenerator(m_modelName, m_schema).generate(); }
