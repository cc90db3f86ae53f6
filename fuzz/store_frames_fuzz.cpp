// libFuzzer target: frame parsing and value decoding of a box file over
// arbitrary bytes. Errors are expected; crashes and out-of-bounds reads are not.
#include "models/record_layouts.h"
#include "services/errors.h"
#include "store/frame_parser.h"
#include "store/store_json.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const LayoutRegistry registry = [] {
        LayoutRegistry r;
        registerRecordLayouts(r);
        return r;
    }();
    try {
        FrameParser::parse(reinterpret_cast<const char *>(data), static_cast<std::int64_t>(size), registry,
                           [](ParsedFrame &&frame) {
                               if (frame.value) StoreJson::describe(*frame.value, registry).dump();
                           });
    } catch (const Exception &) {
    }
    return 0;
}
