#pragma once

#include <QString>

// Identifiers from the server or the store (project ids, app ids, operation
// names) are placed into request paths through these, so that an identifier
// holding '/', '?', '#' or '%' stays one path segment and cannot change which
// resource is requested. A real identifier comes out unchanged.
namespace ResourcePath {

// One path segment, percent-encoded (letters, digits, "-._~", ':' and '@'
// stay as they are). Throws FormatException for an empty segment, "." or "..",
// which no encoding keeps from being read as a step in the path.
QString segment(const QString &text);

// A name made of several segments ("operations/abc"): each segment encoded
// on its own, joined by '/'. Throws as segment() for any empty, "." or ".."
// segment, so a leading, trailing or doubled '/' is refused too.
QString segments(const QString &name);

} // namespace ResourcePath
