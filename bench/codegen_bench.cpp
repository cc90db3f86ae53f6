// Generation cost against parsing cost: for a 1 MB sample, all seven outputs
// (schema inference included) beside decoding the same JSON text alone, in the
// same run. Two shapes: a document holding an array of many records (the usual
// sample) and a wide document of many nested objects (the largest schema a
// 1 MB sample can carry).
#include "goal_line.h"
#include "generators/code_generator.h"
#include "generators/utils/json_schema_parser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string record(int i) {
    return R"({"id": )" + std::to_string(i) + R"(, "first_name": "User )" + std::to_string(i) + R"(", "email": "user)" +
           std::to_string(i) + R"(@example.com", "score": )" + std::to_string(i) +
           R"(.5, "active": true, "note": null, "address": {"street": "1 Main St", "city": "Springfield", "zip": "12345",)"
           R"( "geo": {"lat": 1.25, "lng": -2.5}}, "tags": ["a", "b", "c"], "orders": [{"order_id": 1, "total": 9.99}]})";
}

std::string recordsSample(std::size_t bytes) {
    std::string text = R"({"page": 1, "users": [)";
    for (int i = 0; text.size() < bytes; ++i) text += (i ? ", " : "") + record(i);
    return text + "]}";
}

std::string wideSample(std::size_t bytes) {
    std::string text = "{";
    for (int i = 0; text.size() < bytes; ++i)
        text += (i ? ", " : "") + std::string(R"("field_)") + std::to_string(i) + R"(": )" + record(i);
    return text + "}";
}

template <typename F>
double medianMs(F &&work, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Generation time over parse time. The output rate is beside the speed of
// copying the same output into fresh memory (the page faults of new memory
// included), the floor for text made anew. Encoding the outputs as UTF-8 for
// a file is timed on its own line.
double compare(const char *name, const std::string &text, int runs) {
    std::size_t sink = 0;
    const double parseMs = medianMs([&] { sink += JsonSchemaParser::decode(text).size(); }, runs);
    const nlohmann::ordered_json document = JsonSchemaParser::decode(text);
    std::vector<QString> outputs;
    const double generateMs = medianMs(
        [&] {
            const CodeGenerator g(QStringLiteral("UserProfile"), document, false, QStringLiteral("/api/users"), true);
            outputs = {g.generateModel(),    g.generateRepository(), g.generateProviders(), g.generateHttpService(),
                       g.generateApiTypes(), g.generateForm(),       g.generateList()};
        },
        runs);
    const double copyMs = medianMs(
        [&] {
            for (const QString &out : outputs) {
                QString copy(out.size(), Qt::Uninitialized);
                std::memcpy(copy.data(), out.constData(), std::size_t(out.size()) * sizeof(QChar));
                sink += copy.size();
            }
        },
        runs);
    std::size_t outputBytes = 0;
    const double encodeMs = medianMs(
        [&] {
            outputBytes = 0;
            for (const QString &out : outputs) outputBytes += std::size_t(out.toUtf8().size());
        },
        runs);
    std::printf("%-8s sample %7.0f KB  parse alone %8.2f ms  all seven outputs %8.2f ms (%zu KB of code, %.0f MB/s)  "
                "generation/parse %.3f\n",
                name, text.size() / 1024.0, parseMs, generateMs, outputBytes / 1024, outputBytes / 1e3 / generateMs,
                generateMs / parseMs);
    std::printf("%-8s the same outputs copied into fresh memory %8.3f ms: generation %.1fx a copy; "
                "UTF-8 for the files %8.2f ms\n",
                name, copyMs, generateMs / copyMs, encodeMs);
    if (sink == 0) std::puts("");
    return generateMs / parseMs;
}

} // namespace

int main() {
    compare("records", recordsSample(1 << 20), 15);
    GoalLine::atMost("codegen wide sample: all seven outputs / parse", compare("wide", wideSample(1 << 20), 5), 8, "x");
    return 0;
}
