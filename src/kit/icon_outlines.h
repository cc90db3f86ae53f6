#pragma once

#include <QPainterPath>
#include <QString>
#include <optional>

// The outlines of the icon font's glyphs at one size, each centred on the
// origin as the font's own layout centres it in a square of that size. Every
// icon size is filled from these: a font size per icon size would cost a
// font engine each, and with it a lookup in the system's font configuration.
class IconOutlines {
public:
    static constexpr int kSize = 24;

    // The outline for a ligature name, cached; empty when the font has no such glyph.
    static QPainterPath outline(const QString &name);

    // The two ways of finding a name's glyph. By codepoint, from the list the
    // font ships with (nothing when the list or the name is missing), is the
    // fast one; shaping the name through the font's ligatures always works
    // but costs about a millisecond per name.
    static std::optional<QPainterPath> byCodepoint(const QString &name);
    static QPainterPath byShaping(const QString &name);
};
