#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// The terminal output log: the ordered text entries a section shows in its
// TerminalOutputWidget. The section owns it, appends to it and clears it at
// the start of each run. Entries are kept compactly as UTF-8 in large blocks
// with a small fixed record each, so very long logs stay cheap; an append
// never copies what is already there. An entry with line breaks counts as
// several lines, which is what the view scrolls by.
class TerminalLog : public QObject {
    Q_OBJECT
public:
    explicit TerminalLog(QObject *parent = nullptr);
    ~TerminalLog() override;

    void append(const QString &text);
    void clear();

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QString entry(qsizetype index) const;

    qsizetype lineCount() const { return m_lineCount; }
    qsizetype firstLineOf(qsizetype index) const;
    // The entry that holds a line (0 <= line < lineCount()).
    qsizetype entryAtLine(qsizetype line) const;
    // Characters in the longest line of any entry.
    qsizetype longestLine() const { return m_longestLine; }

    // Bytes held for the entries (blocks and records), for measurements.
    qsizetype memoryBytes() const;

signals:
    void appended();
    void cleared();

private:
    struct Record {
        quint32 block;
        quint32 offset;
        quint32 length;
        quint32 firstLine;
    };
    static constexpr qsizetype kRecordsPerChunk = 4096;
    static constexpr qsizetype kBlockBytes = 256 * 1024;

    const Record &record(qsizetype index) const;

    std::vector<std::unique_ptr<Record[]>> m_records;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<qsizetype> m_blockCapacity;
    qsizetype m_blockUsed = 0;
    qsizetype m_size = 0;
    qsizetype m_lineCount = 0;
    qsizetype m_longestLine = 0;
};
