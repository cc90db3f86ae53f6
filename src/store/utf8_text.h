#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

// A text held as its UTF-8 bytes and turned into a QString only when asked.
// Long texts read from a box point into the box's mapped file instead of
// being copied, which keeps opening a box of large texts (Base64 icons) at
// the speed of reading it. Immutable; copies share the bytes.
class Utf8Text {
public:
    Utf8Text() = default;
    Utf8Text(const QString &text) : Utf8Text(text.toUtf8()) {}
    Utf8Text(const char *text) : Utf8Text(QByteArray(text)) {}
    // Takes bytes that are valid UTF-8.
    explicit Utf8Text(QByteArray utf8);
    // Bytes kept alive by owner, which must never change them.
    static Utf8Text view(std::shared_ptr<const void> owner, const char *data, qsizetype size);

    QByteArrayView utf8() const { return {m_data, m_size}; }
    QString toString() const { return QString::fromUtf8(utf8()); }

    friend bool operator==(const Utf8Text &a, const Utf8Text &b) { return a.utf8() == b.utf8(); }

private:
    std::shared_ptr<const void> m_owner;
    const char *m_data = nullptr;
    qsizetype m_size = 0;
};
