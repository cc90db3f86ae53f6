#include "kit/icon_outlines.h"

#include "kit/icons.h"

#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

namespace {

QByteArray resource(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The codepoint of a name in the font's list, lines of the form `"name": hex,`.
// A search of the text finds the few names a program draws sooner than
// building a table of all of them would.
std::optional<char32_t> codepointOf(const QString &name) {
    static const QByteArray list = resource(QStringLiteral(":/fonts/MaterialIcons-Regular.codepoints"));
    const QByteArray key = '"' + name.toLatin1() + "\":";
    const qsizetype at = list.indexOf(key);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + key.size();
    qsizetype end = list.indexOf('\n', start);
    if (end < 0) end = list.size();
    QByteArrayView value = QByteArrayView(list).sliced(start, end - start).trimmed();
    if (value.endsWith(',')) value.chop(1);
    bool ok = false;
    const uint codepoint = value.toUInt(&ok, 16);
    return ok ? std::optional<char32_t>(codepoint) : std::nullopt;
}

// The icon font itself, read from its bytes: asking the font database for it
// by family name could find another copy installed on the system, in a
// compressed form that takes far longer to open.
const QRawFont &rawFont() {
    static const QRawFont font(resource(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf")), IconOutlines::kSize,
                               QFont::PreferNoHinting);
    return font;
}

// The glyph placed as a one-line layout of the font would place it, centred.
QPainterPath centred(const QRawFont &font, quint32 glyph, QPointF position, qreal width) {
    const QPointF origin(-width / 2.0, -(font.ascent() + font.descent()) / 2.0);
    return font.pathForGlyph(glyph).translated(origin + position);
}

} // namespace

QPainterPath IconOutlines::outline(const QString &name) {
    static QHash<QString, QPainterPath> cache;
    const auto found = cache.constFind(name);
    if (found != cache.constEnd()) return *found;
    const std::optional<QPainterPath> fast = byCodepoint(name);
    const QPainterPath path = fast ? *fast : byShaping(name);
    cache.insert(name, path);
    return path;
}

std::optional<QPainterPath> IconOutlines::byCodepoint(const QString &name) {
    const std::optional<char32_t> found = codepointOf(name);
    if (!found || !rawFont().isValid()) return std::nullopt;
    const char32_t codepoint = *found;
    const QList<quint32> glyphs = rawFont().glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    if (glyphs.size() != 1 || glyphs.first() == 0) return std::nullopt;
    const qreal width = rawFont().advancesForGlyphIndexes(glyphs).first().x();
    return centred(rawFont(), glyphs.first(), QPointF(0, rawFont().ascent()), width);
}

QPainterPath IconOutlines::byShaping(const QString &name) {
    QTextLayout layout(name, Icons::font(kSize));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath path;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            path.addPath(centred(run.rawFont(), glyphs[i], positions[i], line.naturalTextWidth()));
    }
    return path;
}
