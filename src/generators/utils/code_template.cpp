#include "generators/utils/code_template.h"

QString CodeTemplate::fill(QStringView text, Values values) {
    // Room for the text and each value once: a value may be a whole generated
    // body, and growing into it step by step would copy it several times.
    qsizetype size = text.size();
    for (const auto &entry : values) size += entry.second.size();
    QString out;
    out.reserve(size);
    append(out, text, values);
    return out;
}

void CodeTemplate::append(QString &out, QStringView text, Values values) {
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'%', pos);
        if (open < 0) break;
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) break;
        const QStringView name = text.mid(open + 1, close - open - 1);
        const QStringView *value = nullptr;
        for (const auto &entry : values)
            if (entry.first == name) value = &entry.second;
        if (!value) { // a lone '%' of the source itself: keep it and read on
            out += text.mid(pos, open + 1 - pos);
            pos = open + 1;
            continue;
        }
        out += text.mid(pos, open - pos);
        out += *value;
        pos = close + 1;
    }
    out += text.mid(pos);
}

QStringList CodeTemplate::sections(const QString &text, std::initializer_list<QStringView> names) {
    QStringList pieces;
    qsizetype pos = 0;
    for (QStringView name : names) {
        const QString placeholder = u'%' + name.toString() + u'%';
        const qsizetype at = text.indexOf(placeholder, pos);
        Q_ASSERT(at >= 0);
        pieces << text.mid(pos, at - pos);
        pos = at + placeholder.size();
    }
    pieces << text.mid(pos);
    return pieces;
}
