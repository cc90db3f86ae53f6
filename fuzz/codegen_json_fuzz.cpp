// libFuzzer target for JSON samples: decode, infer the schema and write all
// seven outputs. Invalid JSON and keys that cannot be named are expected
// failures; anything else (a crash, a sanitizer report, an unexpected
// exception, output that differs between two identical calls) is a finding.
#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"
#include "base/errors.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the options, the rest is the sample text.
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    try {
        const CodeGenerator generator(QStringLiteral("UserProfile"), JsonSchemaParser::decode(text), flags & 1,
                                      flags & 2 ? std::optional<QString>(QStringLiteral("/api/x")) : std::nullopt,
                                      flags & 4);
        const QString model = generator.generateModel();
        generator.generateRepository();
        generator.generateProviders();
        generator.generateHttpService();
        generator.generateApiTypes();
        generator.generateForm();
        const QString list = generator.generateList();
        if (model != generator.generateModel() || list != generator.generateList()) std::abort();
    } catch (const FormatException &) {
    } catch (const RangeError &) {
    }
    return 0;
}
