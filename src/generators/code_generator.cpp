#include "generators/code_generator.h"

#include "generators/utils/api_types_generator.h"
#include "generators/utils/form_generator.h"
#include "generators/utils/http_service_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "generators/utils/list_generator.h"
#include "generators/utils/model_generator.h"
#include "generators/utils/provider_generator.h"
#include "generators/utils/repository_generator.h"

CodeGenerator::CodeGenerator(QString modelName, nlohmann::ordered_json jsonSchema, bool useFreezed,
                             std::optional<QString> apiRoute, bool usePagination)
    : m_modelName(std::move(modelName)),
      m_jsonSchema(std::move(jsonSchema)),
      m_useFreezed(useFreezed),
      m_apiRoute(std::move(apiRoute)),
      m_usePagination(usePagination),
      m_schema(JsonSchemaParser::parse(m_jsonSchema)) {}

QString CodeGenerator::generateModel() const { return ModelGenerator(m_modelName, m_schema, m_useFreezed).generate(); }

QString CodeGenerator::generateRepository() const {
    return RepositoryGenerator(m_modelName, m_apiRoute, m_usePagination).generate();
}

QString CodeGenerator::generateProviders() const { return ProviderGenerator(m_modelName, m_usePagination).generate(); }

QString CodeGenerator::generateHttpService() const { return HttpServiceGenerator().generate(); }

QString CodeGenerator::generateApiTypes() const { return ApiTypesGenerator().generate(); }

QString CodeGenerator::generateForm() const { return FormGenerator(m_modelName, m_schema).generate(); }

QString CodeGenerator::generateList() const { return ListGenerator(m_modelName, m_schema).generate(); }
