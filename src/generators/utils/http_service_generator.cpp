#include "generators/utils/http_service_generator.h"

#include "generators/utils/code_template.h"
#include "generators/utils/template_file.h"

// The same text for every model. The five verbs share one shape; get alone
// sends no data. The service uses the response envelope, so it imports the API
// types file.
QString HttpServiceGenerator::generate() const {
    static const QString text = TemplateFile::read(u"http_service.tmpl");
    static const QString verb = TemplateFile::read(u"http_service_verb.tmpl");
    QString verbs = CodeTemplate::fill(verb, {{u"VERB", u"get"}, {u"DATA_ARG", u""}, {u"DATA", u""}});
    for (QStringView name : {u"post", u"put", u"delete", u"patch"})
        CodeTemplate::append(
            verbs, verb, {{u"VERB", name}, {u"DATA_ARG", u"\n    dynamic data,"}, {u"DATA", u"\n        data: data,"}});
    return CodeTemplate::fill(text, {{u"VERBS", verbs}});
}
