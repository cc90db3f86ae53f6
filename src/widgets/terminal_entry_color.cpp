/*
 * Picks an entry's colour by testing its text from top to bottom, where the first match wins.
 */
#include "widgets/terminal_entry_color.h"

#include "widgets/material_colors.h"

QColor terminalEntryColor(const QString &entry) {
    using namespace MaterialColors;
    if (entry.startsWith(u'$')) return cyan500;
    // Tested before success, so "Error: no success" is red.
    if (entry.contains(u"Error:") || entry.contains(u"❌")) return red300;
    if (entry.contains(u"success") || entry.contains(u"🎉")) return green300;
    if (entry.startsWith(u"Info:")) return blue500;
    if (entry.startsWith(u"Warning:")) return orange500;
    if (entry.contains(u"Signature") || entry.contains(u"SHA")) return green500;
    // The capitals do not match "Signature" above, so the markers get this far.
    if (entry.contains(u"BEGIN_SIGNATURES") || entry.contains(u"END_SIGNATURES")) return grey500;
    return green100;
}
