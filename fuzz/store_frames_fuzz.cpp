// libFuzzer target: frame parsing and value decoding of a box file over
// arbitrary bytes. Errors are expected; crashes and out-of-bounds reads are not.
// Each input is parsed twice: as a whole file, and as the key and value of one
// frame given a correct length and checksum, so that mutations reach the
// value decoder instead of stopping at the checksum.
#include "models/record_layouts.h"
#include "base/errors.h"
#include "store/frame_parser.h"
#include "store/store_json.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

const LayoutRegistry &registry() {
    static const LayoutRegistry r = [] {
        LayoutRegistry layouts;
        registerRecordLayouts(layouts);
        return layouts;
    }();
    return r;
}

void parse(const std::uint8_t *data, std::size_t size) {
    // Texts point into this copy of the input; once it is dropped here only
    // the decoded values keep it alive, and describing them reads it again.
    auto bytes = std::make_shared<const std::vector<char>>(data, data + size);
    std::vector<StoreValue> values;
    try {
        FrameParser::parse(
            bytes->data(), static_cast<std::int64_t>(size), registry(),
            [&values](ParsedFrame &&frame) {
                if (frame.value) values.push_back(std::move(*frame.value));
            },
            bytes);
    } catch (const Exception &) {
    }
    bytes.reset();
    for (const StoreValue &value : values) {
        try {
            StoreJson::describe(value, registry()).dump();
        } catch (const Exception &) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    parse(data, size);
    std::vector<std::uint8_t> frame(4);
    frame.insert(frame.end(), data, data + size);
    const std::uint32_t length = static_cast<std::uint32_t>(frame.size() + 4);
    for (int i = 0; i < 4; ++i) frame[std::size_t(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, frame.data(), frame.size()));
    for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    parse(frame.data(), frame.size());
    return 0;
}
