#include "generators/utils/code_template.h"

QString CodeTemplate::fill(QStringView text, Values values) {
    QString out;
    out.reserve(text.size() + text.size() / 4);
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
        if (!value) {  // a lone '%' of the source itself: keep it and read on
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
