#include "generators/utils/api_types_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/template_file.h"

// The same text for every model: the response envelope, the API exception,
// the paginated response and the envelope's pattern matching. The envelope and
// the exception share the status getters; 408 and 503 are what the generated
// HTTP service puts on timeouts and connection failures.
QString ApiTypesGenerator::generate() const {
    static const QString text = TemplateFile::read(u"api_types.tmpl");
    static const QString statusGetters = TemplateFile::read(u"api_types_status_getters.tmpl");
    return CodeTemplate::fill(text, {{u"STATUS_GETTERS", statusGetters}});
}
