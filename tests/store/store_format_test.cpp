/*
 * Pins down the bytes of a store frame and how they are read back, from single values up to a file
 * of over 20 MiB. FrameEncoder builds frames, rawFrame wraps hand-made bodies, and FrameParser
 * reads them, mostly through parseAll, which parses the bytes both in memory and from a file and
 * compares the results. Two kinds of fault are kept apart: a frame with a wrong length or checksum
 * is dropped and reported as a span, while an intact frame that cannot be decoded makes the parse
 * throw. CRC-32, key order and layout registration are tested on their own.
 */
#include "store/crc32.h"
#include "store/frame_encoder.h"
#include "store/frame_parser.h"
#include "store/store_format.h"
#include "store_test_support.h"

#include "base/errors.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Without a value the result is a deletion frame, which differs from a frame holding a null.
QByteArray frameOf(const StoreKey &key, const std::optional<StoreValue> &value) {
    return FrameEncoder::encodeFrame(pendrelRegistry(), key, value);
}

// Holds an exception instead of letting it pass, so that parseAll can compare two parses that both
// fail.
struct Parsed {
    std::vector<ParsedFrame> frames;
    ParseOutcome outcome;
    std::exception_ptr error;
};

// Parses bytes in place, or, given the descriptor of a file holding the same
// bytes, from reads of that file with texts still pointing into bytes.
Parsed parseOnce(const QByteArray &bytes, int fd, const std::shared_ptr<const void> &owner = nullptr) {
    Parsed parsed;
    try {
        parsed.outcome = FrameParser::parse(
            bytes.constData(), bytes.size(), pendrelRegistry(),
            [&parsed](ParsedFrame &&f) { parsed.frames.push_back(std::move(f)); }, owner, fd);
    } catch (...) {
        parsed.error = std::current_exception();
    }
    return parsed;
}

// Each dropped span as "offset+length/frames: cause".
QStringList spansOf(const ParseOutcome &outcome) {
    QStringList spans;
    for (const DroppedSpan &d : outcome.dropped)
        spans.append(QStringLiteral("%1+%2/%3: %4").arg(d.offset).arg(d.length).arg(d.frames).arg(d.cause));
    return spans;
}

// Every parse below runs both ways, which must agree frame for frame.
std::vector<ParsedFrame> parseAll(const QByteArray &bytes, ParseOutcome *outcome = nullptr) {
    Parsed inPlace = parseOnce(bytes, -1);
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(bytes);
    // The parser reads through the descriptor and would not see bytes still in Qt's write buffer.
    file.flush();
    const Parsed fromFile = parseOnce(bytes, file.handle());
    // The two parses must agree on failing; the error of the in-memory one is then thrown on to
    // the test.
    EXPECT_EQ(bool(inPlace.error), bool(fromFile.error));
    if (inPlace.error) std::rethrow_exception(inPlace.error);
    EXPECT_EQ(inPlace.outcome.frameCount, fromFile.outcome.frameCount);
    EXPECT_EQ(spansOf(inPlace.outcome), spansOf(fromFile.outcome));
    EXPECT_EQ(inPlace.frames.size(), fromFile.frames.size());
    // EXPECT_EQ does not stop the test, so the loop runs to the shorter of the two lists.
    for (std::size_t i = 0; i < std::min(inPlace.frames.size(), fromFile.frames.size()); ++i) {
        const ParsedFrame &a = inPlace.frames[i], &b = fromFile.frames[i];
        // Records compare by identity, so the values are compared as written.
        EXPECT_TRUE(frameOf(a.key, a.value) == frameOf(b.key, b.value) && a.offset == b.offset && a.length == b.length)
            << "frame " << i;
    }
    if (outcome) *outcome = inPlace.outcome;
    // A member of a local is not moved on return by itself; without std::move the frames would be
    // copied.
    return std::move(inPlace.frames);
}

StoreValue roundTrip(const StoreValue &value) {
    const auto frames = parseAll(frameOf(StoreKey(1u), value));
    EXPECT_EQ(frames.size(), 1u);
    return frames.empty() || !frames[0].value ? StoreValue() : *frames[0].value;
}

TEST(StoreFormat, IntegerUnderIntegerKeyIsTheDocumentedFrame) {
    const QByteArray frame = frameOf(StoreKey(0u), StoreValue(5));
    // In hex: 16000000 is the length, 22 bytes with itself and the checksum; 00 marks an integer
    // key, followed by key 0 in four bytes; 01 is the integer type; 0000000000001440 is 5 as a
    // little-endian double; the last four bytes are the checksum.
    EXPECT_EQ(frame.toHex(), QByteArray("16000000000000000001000000000000144056adcd08"));
    const auto frames = parseAll(frame);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_TRUE(frames[0].value->get<std::int64_t>());
    EXPECT_EQ(*frames[0].value->get<std::int64_t>(), 5);
}

TEST(StoreFormat, ProjectWithRequiredValuesOnlyWritesAll37Fields) {
    const auto project = std::make_shared<Project>(QStringLiteral("1700000000000"), QStringLiteral("Demo"),
                                                   QStringLiteral("com.example.demo"), QStringLiteral("/tmp/demo"),
                                                   QStringLiteral("cA=="), QStringLiteral("ZA=="));
    // Six texts, twelve false flags (type 3, byte 0), nineteen nulls (type 0).
    const QByteArray expected =
        "af0000000000000000202500040d0000003137303030303030303030303001040400000044656d6f020410000000636f6d2e6578616d70"
        "6c652e64656d6f0304090000002f746d702f64656d6f04040400000063413d3d0504040000005a413d3d06000700080009000a000b000c"
        "000d000e03000f030010030011030012030013030014030015030016001700180019001a001b001c001d001e03001f0300200021002203"
        "0023030024007808083b";
    // The length af is 175: 4 for itself, 5 for the key, 2 for type byte 20 and field count 25
    // (37), 86 for the texts, 36 for the flags, 38 for the nulls and 4 for the checksum.
    EXPECT_EQ(frameOf(StoreKey(0u), StoreValue(project)).toHex(), expected);
}

TEST(StoreFormat, TypeBytesFollowTheValueKind) {
    const LayoutRegistry registry = pendrelRegistry();
    struct Case {
        const char *what;
        StoreValue value;
        int typeByte;
    };
    const std::vector<Case> cases = {
        {"null", StoreValue(), 0},
        {"integer", StoreValue(std::int64_t(-7)), 1},
        {"double", StoreValue(2.5), 2},
        {"flag", StoreValue(true), 3},
        {"text", StoreValue("é"), 4},
        {"bytes", StoreValue(QByteArray("\x01\x02", 2)), 5},
        {"integer list", StoreValue(std::vector<std::int64_t>{1, 2}), 6},
        {"double list", StoreValue(std::vector<double>{0.5}), 7},
        {"flag list", StoreValue(std::vector<bool>{true, false}), 8},
        {"text list", StoreValue(QStringList{"a", "b"}), 9},
        {"any list with a null", StoreValue(StoreList{StoreValue(1), StoreValue()}), 10},
        {"map", StoreValue(StoreMap{{StoreValue("k"), StoreValue(1)}}), 11},
        {"record", StoreValue(std::make_shared<AdMobConfig>("a", "i")), 35},
    };
    for (const Case &c : cases) {
        const QByteArray frame = FrameEncoder::encodeFrame(registry, StoreKey(0u), c.value);
        // Four length bytes, the key type and a four-byte integer key come first, so the value's
        // type byte is at index 9.
        EXPECT_EQ(static_cast<unsigned char>(frame.at(9)), c.typeByte) << c.what;
        const StoreValue back = roundTrip(c.value);
        // Records compare by identity, so one read back is never equal to the one written.
        if (c.value.kind() != StoreValue::Kind::Record) {
            EXPECT_TRUE(back == c.value) << c.what;
        }
    }
}

TEST(StoreFormat, IntegersAreTruncatedTowardZeroWhenRead) {
    // An integer frame holding -2.75 (written by another implementation) reads as -2.
    QByteArray body("\x00\x00\x00\x00\x00\x01", 6);
    // Rounding down would give -3, so this value tells truncation from floor. The double is
    // appended in the machine's byte order, which has to be little-endian to match the format.
    const double d = -2.75;
    body.append(reinterpret_cast<const char *>(&d), 8);
    const auto frames = parseAll(rawFrame(body));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(*frames[0].value->get<std::int64_t>(), -2);
}

TEST(StoreFormat, TextKeysUpTo255BytesRoundTrip) {
    const QString longKey(255, u'k');
    const auto frames = parseAll(frameOf(StoreKey(longKey), StoreValue("v")));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].key, StoreKey(longKey));
    // The limit counts UTF-8 bytes, since a frame gives the key's length in a single byte: 128
    // characters of two bytes make 256 and are refused. Integer keys take four bytes, so
    // 4294967295 is the last one accepted.
    EXPECT_THROW(StoreKey(QString(256, u'k')), RangeError);
    EXPECT_THROW(StoreKey(QString(128, QChar(0xE9))), RangeError); // 256 bytes in UTF-8
    EXPECT_THROW(StoreKey::fromInteger(4294967296LL), RangeError);
    EXPECT_THROW(StoreKey::fromInteger(-1), RangeError);
    EXPECT_EQ(StoreKey::fromInteger(4294967295LL).toInt(), 4294967295u);
}

TEST(StoreFormat, DeletionFrameHasNoValue) {
    const QByteArray frame = frameOf(StoreKey("gone"), std::nullopt);
    // Length, key type, key length, "gone" and checksum: 14 bytes, with no type byte for a value.
    EXPECT_EQ(frame.size(), 4 + 1 + 1 + 4 + 4);
    const auto frames = parseAll(frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].value.has_value());
}

TEST(StoreFormat, DecodingErrorsInsideAValidFrameAreRaised) {
    struct Case {
        const char *what;
        QByteArray keyAndValue;
        QString message;
    };
    // rawFrame gives each body a matching length and checksum, so the fault lies in the content
    // alone. The text claims 0x10 = 16 bytes and has 2; the list claims 4294967295 items and has
    // none. "ab" is a literal of its own because a and b would be read as part of the hex escape.
    const std::vector<Case> cases = {
        {"bad key type", QByteArray("\x02\x00\x00\x00\x00\x00", 6), "Unsupported key type. Frame might be corrupted."},
        {"text past the frame",
         QByteArray("\x00\x00\x00\x00\x00\x04\x10\x00\x00\x00"
                    "ab",
                    12),
         "Not enough bytes available."},
        {"reserved type byte", QByteArray("\x00\x00\x00\x00\x00\x0c", 6),
         "Cannot read, unknown typeId: 12. Did you forget to register an adapter?"},
        {"unregistered record type", QByteArray("\x00\x00\x00\x00\x00\x40\x00", 7),
         "Cannot read, unknown typeId: 64. Did you forget to register an adapter?"},
        {"huge list count", QByteArray("\x00\x00\x00\x00\x00\x0a\xff\xff\xff\xff", 10), "Not enough bytes available."},
    };
    for (const Case &c : cases) {
        try {
            parseAll(rawFrame(c.keyAndValue));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
}

// The encoder writes nothing the decoder would refuse: a value one level too
// deep is refused when written (the buffer and the encoder stay usable), and
// the same bytes made by hand are refused when read, with the same words.
TEST(StoreFormat, NestingDepthIsLimitedAlikeWhenWritingAndReading) {
    // nested(1) is the bare null and nested(3) is two lists around it, so n levels are n - 1
    // lists.
    const auto nested = [](int levels) {
        StoreValue value; // the innermost null is a level of its own
        for (int i = 1; i < levels; ++i) value = StoreValue(StoreList{value});
        return value;
    };
    const StoreValue deepest = nested(store_format::kMaxNestingDepth);
    EXPECT_TRUE(roundTrip(deepest) == deepest);

    const LayoutRegistry registry = pendrelRegistry();
    FrameEncoder encoder(registry);
    const QString refusal = QStringLiteral("Value nested too deeply (more than 512 levels).");
    // The first and third are 513 levels, one too many: a map is a level of its own, as a list is.
    for (const StoreValue &tooDeep :
         {nested(store_format::kMaxNestingDepth + 1), nested(600),
          StoreValue(StoreMap{{StoreValue("k"), nested(store_format::kMaxNestingDepth)}})}) {
        try {
            encoder.addFrame(StoreKey(0u), tooDeep);
            ADD_FAILURE() << "wrote a value the decoder refuses";
        } catch (const RangeError &e) {
            EXPECT_EQ(e.message(), refusal);
        }
        // A refused frame must leave no bytes in the buffer, or the next frame would follow a
        // broken start.
        EXPECT_EQ(encoder.size(), 0u);
    }
    EXPECT_EQ(encoder.addFrame(StoreKey(0u), deepest), frameOf(StoreKey(0u), deepest).size());

    QByteArray body("\x00\x00\x00\x00\x00", 5);
    // Each round opens a list (0a) with a count of 1. 512 lists and the null inside them make 513
    // levels, one more than the decoder reads.
    for (int i = 0; i < store_format::kMaxNestingDepth; ++i) body += QByteArray("\x0a\x01\x00\x00\x00", 5);
    body += '\0';
    try {
        parseAll(rawFrame(body));
        ADD_FAILURE() << "read a value nested too deeply";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), refusal);
    }
}

TEST(StoreFormat, MalformedUtf8IsAnError) {
    const std::vector<QByteArray> bad = {
        QByteArray("\xc3", 1),             // truncated sequence
        QByteArray("\xc0\xaf", 2),         // overlong "/"
        QByteArray("\xed\xa0\x80", 3),     // an encoded surrogate
        QByteArray("\xf4\x90\x80\x80", 4), // beyond U+10FFFF
        QByteArray("\x80", 1),             // lone continuation byte
    };
    for (const QByteArray &text : bad) {
        QByteArray body("\x00\x00\x00\x00\x00\x04", 6);
        const quint32 n = quint32(text.size());
        body.append(reinterpret_cast<const char *>(&n), 4);
        body += text;
        // The checksum of the frame is right, so bad text is a decoding error and is thrown, not
        // dropped as damage.
        EXPECT_THROW(parseAll(rawFrame(body)), FormatException) << text.toHex().constData();
    }
}

TEST(StoreFormat, DamageIsDroppedUpToTheNextWholeFrame) {
    const QByteArray a = frameOf(StoreKey(0u), StoreValue("first"));
    const QByteArray b = frameOf(StoreKey(1u), StoreValue("second"));
    const QByteArray c = frameOf(StoreKey(2u), StoreValue("third"));
    const qsizetype na = a.size(), nb = b.size();
    auto flip = [](QByteArray bytes, qsizetype at) {
        bytes[at] = char(bytes[at] ^ 0x20);
        return bytes;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        std::vector<std::uint32_t> keys; // the frames read, in file order
        QStringList dropped;
    };
    // With a, b and c of 23, 24 and 23 bytes, a flip at na + 8 hits b's key and breaks the
    // checksum. A flip at na + 1 hits the second length byte: 24 + 0x2000 = 8216 bytes claimed, 47
    // left. The span still ends where c begins, as the parser goes on at the next whole frame
    // instead of trusting the length. Two damaged neighbours become one span of 24 + 23 = 47 bytes
    // with a count of 2. The minimum of 8 is the length field plus the checksum.
    const std::vector<Case> cases = {
        {"cut inside the length field",
         a + b.left(3),
         {0},
         {QStringLiteral("%1+3/1: incomplete length field").arg(na)}},
        {"cut inside the body",
         a + b.left(nb - 1),
         {0},
         {QStringLiteral("%1+%2/1: frame of %3 bytes but only %2 left in the file").arg(na).arg(nb - 1).arg(nb)}},
        {"flipped byte in the middle frame",
         flip(a + b + c, na + 8),
         {0, 2},
         {QStringLiteral("%1+%2/1: checksum mismatch").arg(na).arg(nb)}},
        {"two damaged frames in a row",
         flip(flip(a + b + a + c, na + 8), na + nb + 8),
         {0, 2},
         {QStringLiteral("%1+%2/2: checksum mismatch").arg(na).arg(nb + na)}},
        {"flipped byte in a length field",
         flip(a + b + c, na + 1),
         {0, 2},
         {QStringLiteral("%1+%2/1: frame of %3 bytes but only %4 left in the file")
              .arg(na)
              .arg(nb)
              .arg(nb + 0x2000)
              .arg(nb + c.size())}},
        {"length below 8",
         a + QByteArray("\x07\x00\x00\x00\x00\x00\x00", 7) + c,
         {0, 2},
         {QStringLiteral("%1+7/1: frame length 7 below the minimum of 8").arg(na)}},
        {"damaged first frame", flip(a + b, 8), {1}, {QStringLiteral("0+%1/1: checksum mismatch").arg(na)}},
        {"garbage appended",
         a + QByteArray("\x30\x00\x00\x00junk", 8),
         {0},
         {QStringLiteral("%1+8/1: frame of 48 bytes but only 8 left in the file").arg(na)}},
    };
    for (const Case &c : cases) {
        ParseOutcome outcome;
        const auto frames = parseAll(c.bytes, &outcome);
        std::vector<std::uint32_t> keys;
        for (const ParsedFrame &frame : frames) keys.push_back(frame.key.toInt());
        EXPECT_EQ(keys, c.keys) << c.what;
        EXPECT_EQ(spansOf(outcome), c.dropped) << c.what;
    }
}

TEST(StoreFormat, EncoderBufferGrowsToTwiceThePowerOfTwo) {
    const LayoutRegistry registry = pendrelRegistry();
    FrameEncoder encoder(registry);
    EXPECT_EQ(encoder.capacity(), 4096u);
    // The frame of 5000 ASCII characters needs 4 + 5 + 5 + 5000 bytes before its
    // checksum: twice that is 10036, whose next power of two is 16384.
    encoder.addFrame(StoreKey(0u), StoreValue(QString(5000, u'x')));
    EXPECT_EQ(encoder.capacity(), 16384u);
    EXPECT_EQ(encoder.size(), 4u + 5u + 5u + 5000u + 4u);
}

TEST(StoreFormat, UnregisteredTypeCannotBeWrittenAndLeavesTheBufferAlone) {
    LayoutRegistry empty;
    FrameEncoder encoder(empty);
    try {
        // The registry is empty, so the encoder has no layout for this type; size 0 afterwards
        // means no part of the frame remains.
        encoder.addFrame(StoreKey(0u), StoreValue(std::make_shared<AdMobConfig>("a", "i")));
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Cannot write, unknown type: AdMobConfig. Did you forget to register an adapter?");
    }
    EXPECT_EQ(encoder.size(), 0u);
}

TEST(StoreFormat, TypeIdsAreCheckedAtRegistration) {
    LayoutRegistry registry;
    try {
        registry.registerLayout(224, Project::makeLayout());
        ADD_FAILURE() << "no error";
    } catch (const RangeError &e) {
        EXPECT_EQ(e.message(), "TypeId 224 not allowed.");
    }
    EXPECT_THROW(registry.registerLayout(-1, Project::makeLayout()), RangeError);
    // 223 is the highest id allowed. It can be taken once: a second layout for it is refused even
    // though its type differs.
    registry.registerLayout(223, Project::makeLayout());
    EXPECT_THROW(registry.registerLayout(223, AdMobConfig::makeLayout()), StateError);
}

TEST(StoreFormat, KeysOrderIntegersBeforeTextsByUtf16CodeUnits) {
    std::vector<StoreKey> keys = {
        StoreKey("b"), StoreKey(10u), StoreKey(QString(QChar(0xFFFF))), StoreKey(QString::fromUcs4(U"\U00010000")),
        StoreKey(2u),  StoreKey("B")};
    // Integer keys compare as numbers, so 2 precedes 10, and "B" (0x42) precedes "b" (0x62). By
    // UTF-8 bytes the last two keys would swap, as EF comes before F0.
    std::sort(keys.begin(), keys.end());
    QStringList order;
    for (const StoreKey &k : keys) order.append(k.toString());
    // U+10000 is the surrogate pair D800 DC00, which sorts before U+FFFF.
    EXPECT_EQ(order, QStringList({"2", "10", "B", "b", QString::fromUcs4(U"\U00010000"), QString(QChar(0xFFFF))}));
}

} // namespace

TEST(StoreFormat, Crc32MatchesZlibAtEveryLengthAndAlignment) {
    QByteArray bytes(70000, Qt::Uninitialized);
    std::uint32_t seed = 12345;
    // A generator with a fixed start, so a failure comes back with the same bytes; unsigned
    // overflow wraps and is well defined.
    for (char &c : bytes) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    // Takes lengths just below, at and above 16, 64 and 128 bytes, where code working in blocks
    // would change its path; zlib's result is the reference.
    for (const std::size_t length : {0, 1, 15, 16, 17, 63, 64, 65, 79, 127, 128, 129, 1000, 4103, 65536, 69990}) {
        for (const std::size_t offset : {0, 1, 3, 7}) {
            const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData()) + offset;
            const auto expected = static_cast<std::uint32_t>(crc32_z(0, p, length));
            EXPECT_EQ(crc32Checksum(p, length), expected) << "length " << length << " offset " << offset;
            // Continuing from an earlier checksum, as zlib does.
            EXPECT_EQ(crc32Checksum(p, length, 0xdeadbeef), static_cast<std::uint32_t>(crc32_z(0xdeadbeef, p, length)))
                << "length " << length << " offset " << offset;
        }
    }
}

// A large file read through the parser's buffers: frames come in file
// order, a damaged one costs only itself, and an intact frame that cannot be
// decoded fails the parse wherever it is.
TEST(StoreFormat, LargeFilesParseInFileOrderAroundADamagedFrame) {
    const QString text(30000, u't');
    QByteArray file;
    std::vector<qsizetype> starts;
    for (std::uint32_t i = 0; i < 700; ++i) {
        starts.push_back(file.size());
        file += frameOf(StoreKey(i), StoreValue(text + QString::number(i)));
    }
    // 700 frames of a little over 30000 bytes make 21014590 bytes, not far above the 20971520
    // required here; a shorter text or fewer frames could fail this.
    ASSERT_GT(file.size(), 20 << 20);

    ParseOutcome outcome;
    auto frames = parseAll(file, &outcome);
    ASSERT_EQ(frames.size(), 700u);
    EXPECT_FALSE(outcome.damaged());
    for (std::uint32_t i = 0; i < 700; ++i) {
        EXPECT_EQ(frames[i].key, StoreKey(i));
        EXPECT_EQ(frames[i].offset, starts[i]);
    }
    EXPECT_EQ(frames[699].value->text(), text + "699");

    QByteArray damaged = file;
    // Byte 100 lies inside the text, so length and key stay right and only the checksum is wrong.
    damaged[starts[600] + 100] = char(damaged[starts[600] + 100] ^ 1);
    frames = parseAll(damaged, &outcome);
    ASSERT_EQ(frames.size(), 699u);
    EXPECT_EQ(frames[599].key, StoreKey(599u));
    EXPECT_EQ(frames[600].key, StoreKey(601u));
    EXPECT_EQ(frames[600].offset, starts[601]);
    EXPECT_EQ(
        spansOf(outcome),
        QStringList{QStringLiteral("%1+%2/1: checksum mismatch").arg(starts[600]).arg(starts[601] - starts[600])});

    // An intact frame for key 1 with type byte 12, which cannot be read. It takes the place of
    // frame 550, before the damaged one, and then of 650, after it. The offsets from the intact
    // file still hold, since the flip changed no length.
    const QByteArray unknown = rawFrame(QByteArray("\x00\x01\x00\x00\x00\x0c", 6));
    EXPECT_THROW(parseAll(damaged.left(starts[550]) + unknown + damaged.mid(starts[551])), Exception);
    EXPECT_THROW(parseAll(damaged.left(starts[650]) + unknown + damaged.mid(starts[651])), Exception);
}

// Read from the file, a long text still points into the bytes its owner keeps
// (the mapped file), never into the reader's buffer; short texts are copies.
TEST(StoreFormat, TextsReadFromTheFilePointIntoTheOwnersBytes) {
    const QString longText(5000, u'L');
    const QByteArray bytes = frameOf(StoreKey(0u), StoreValue(longText)) + frameOf(StoreKey(1u), StoreValue("short"));
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(bytes);
    file.flush();
    // Shares its data with bytes. The addresses are taken with constData, since data() on shared
    // bytes would copy them and move the range being checked.
    const auto owner = std::make_shared<QByteArray>(bytes);
    const Parsed parsed = parseOnce(*owner, file.handle(), owner);
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.frames.size(), 2u);
    const QByteArrayView viewed = parsed.frames[0].value->get<Utf8Text>()->utf8();
    EXPECT_GE(viewed.data(), owner->constData());
    EXPECT_LE(viewed.data() + viewed.size(), owner->constData() + owner->size());
    EXPECT_EQ(parsed.frames[0].value->text(), longText);
    const QByteArrayView copied = parsed.frames[1].value->get<Utf8Text>()->utf8();
    EXPECT_FALSE(copied.data() >= owner->constData() && copied.data() < owner->constData() + owner->size());
    EXPECT_EQ(parsed.frames[1].value->text(), "short");
}

// A file that ends before the bytes said it would is a read failure, not damage.
TEST(StoreFormat, AShortReadOfTheFileFailsTheParse) {
    const QByteArray bytes = frameOf(StoreKey(0u), StoreValue("first")) + frameOf(StoreKey(1u), StoreValue("second"));
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(bytes.left(bytes.size() - 3));
    file.flush();
    // The parser is told the full size but the file is 3 bytes shorter. parseOnce is called
    // directly because parseAll writes the file itself, in full.
    const Parsed parsed = parseOnce(bytes, file.handle());
    ASSERT_TRUE(parsed.error);
    try {
        std::rethrow_exception(parsed.error);
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Could not read the box file: it ended early.");
    }
}
