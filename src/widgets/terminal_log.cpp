/*
 * Stores log entries as UTF-8 packed into blocks and finds them again by index or by line.
 * append() writes the bytes and a record of where they lie, then counts the lines; first lines
 * grow from record to record, which is what entryAtLine() searches on. clear() empties all of it
 * together.
 */
#include "widgets/terminal_log.h"

#include <QByteArray>
#include <cstring>

TerminalLog::TerminalLog(QObject *parent) : QObject(parent) {}

TerminalLog::~TerminalLog() = default;

void TerminalLog::append(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    const qsizetype length = bytes.size();
    // A new block when this entry does not fit; an entry larger than a block gets one of its own.
    if (m_blocks.empty() || m_blockUsed + length > m_blockCapacity.back()) {
        // A 300000-byte entry exceeds the 262144 of a normal block and gets exactly 300000.
        const qsizetype capacity = std::max(kBlockBytes, length);
        m_blocks.push_back(std::make_unique<char[]>(capacity));
        m_blockCapacity.push_back(capacity);
        m_blockUsed = 0;
    }
    std::memcpy(m_blocks.back().get() + m_blockUsed, bytes.constData(), length);

    if (m_size % kRecordsPerChunk == 0) m_records.push_back(std::make_unique<Record[]>(kRecordsPerChunk));
    // Position and first line are stored before the counters below move on.
    m_records.back()[m_size % kRecordsPerChunk] = {quint32(m_blocks.size() - 1), quint32(m_blockUsed), quint32(length),
                                                   quint32(m_lineCount)};
    m_blockUsed += length;
    ++m_size;

    qsizetype lineStart = 0;
    // Runs one step past the end to count the last line: "a\nb" gives 2 lines, and an empty text
    // still gives 1.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n') {
            m_longestLine = std::max(m_longestLine, i - lineStart);
            ++m_lineCount;
            lineStart = i + 1;
        }
    }
    emit appended();
}

void TerminalLog::clear() {
    m_records.clear();
    m_blocks.clear();
    m_blockCapacity.clear();
    m_blockUsed = 0;
    m_size = 0;
    m_lineCount = 0;
    m_longestLine = 0;
    emit cleared();
}

const TerminalLog::Record &TerminalLog::record(qsizetype index) const {
    return m_records[index / kRecordsPerChunk][index % kRecordsPerChunk];
}

QString TerminalLog::entry(qsizetype index) const {
    const Record &r = record(index);
    return QString::fromUtf8(m_blocks[r.block].get() + r.offset, r.length);
}

qsizetype TerminalLog::firstLineOf(qsizetype index) const {
    return index >= m_size ? m_lineCount : qsizetype(record(index).firstLine);
}

qsizetype TerminalLog::entryAtLine(qsizetype line) const {
    // The last entry whose first line is at or before `line`.
    qsizetype low = 0;
    qsizetype high = m_size - 1;
    while (low < high) {
        // Rounds up so that the range shrinks: with low 0 and high 1, rounding down would give 0
        // and `low = mid` would loop forever.
        const qsizetype mid = (low + high + 1) / 2;
        if (qsizetype(record(mid).firstLine) <= line)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Counts allocated room, not used bytes.
qsizetype TerminalLog::memoryBytes() const {
    qsizetype bytes = qsizetype(m_records.size()) * kRecordsPerChunk * qsizetype(sizeof(Record));
    for (qsizetype capacity : m_blockCapacity) bytes += capacity;
    return bytes + qsizetype(m_records.capacity() + m_blocks.capacity() + m_blockCapacity.capacity()) * 8;
}
