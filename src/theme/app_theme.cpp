/*
 * Turns two tables of colour constants into complete looks and installs one of them on the
 * application. build() derives a palette and a style sheet from a ThemeColors and bundles the
 * three. lightTheme() and darkTheme() keep their results in function-local statics, and apply()
 * stores a pointer to the look it is given before handing font, palette and sheet to Qt. Code that
 * paints by hand reads the colours through current(), which follows that pointer.
 */
#include "theme/app_theme.h"

#include "theme/theme_metrics.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>

namespace {

// The value is laid out as 0xAARRGGBB. fromRgba() keeps the alpha byte, which the QColor
// constructor taking a QRgb would ignore, making tints such as 0x1F000000 opaque.
QColor argb(quint32 value) { return QColor::fromRgba(value); }

// Writes a colour as style sheet text. The hex form has no alpha, so it serves opaque colours
// only: 0xFF375EA2 becomes #375ea2, while 0x1F000000 becomes rgba(0,0,0,31).
QString css(const QColor &c) {
    return c.alpha() == 255
               ? c.name(QColor::HexRgb)
               : QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Each role has to be set here and in darkColors(). One left out stays a default QColor, which
// css() would write as plain black without any error.
ThemeColors lightColors() {
    ThemeColors c;
    c.dark = false;
    c.primary = argb(0xFF375EA2);
    c.onPrimary = Qt::white;
    c.primaryContainer = argb(0xFFA9B4D6);
    c.secondary = argb(0xFF375EA2);
    c.onSecondary = Qt::white;
    c.error = argb(0xFFB00020);
    c.onError = Qt::white;
    c.surface = argb(0xFFF5F5F5);
    c.onSurface = Qt::black;
    c.background = Qt::white;
    c.onBackground = Qt::black;
    c.scaffold = argb(0xFFFAFAFA);
    c.appBarBackground = argb(0xFFFAFAFA);
    c.appBarForeground = Qt::black;
    c.card = argb(0xFFF2EBEB);
    c.raisedButtonBackground = argb(0xFFEEEEEE);
    c.raisedButtonForeground = argb(0xFF375EA2);
    c.outlinedButtonForeground = argb(0xFF375EA2);
    c.outlinedButtonBorder = argb(0xFFEEEEEE);
    c.outlinedBorderOnCard = argb(0xFFB4A9A9);

    c.mutedText = argb(0xFF6B6B73);
    // The style sheet also uses this for scroll bar handles and for the fill of disabled primary
    // and raised buttons, so a change here shows there too.
    c.divider = argb(0x1F000000);
    c.leftMenuBackground = argb(0xFFF5F5F5);
    // The RGB part of primary with alpha 31 of 255, about 12 %, so it blends with whatever lies
    // behind it. It has to be edited by hand when primary changes.
    c.selectedTint = argb(0x1F375EA2);
    c.success = argb(0xFF2E7D32);
    c.generateCode = argb(0xCC10FFAF); // 0xFF10FFAF at 80 % opacity
    c.onGenerateCode = Qt::white;
    c.warning = argb(0xFFE65100);
    c.inputFill = Qt::white;
    c.inputBorder = argb(0xFFC8C8CE);
    c.snackBarBackground = argb(0xFF323232);
    c.snackBarForeground = Qt::white;
    c.badgeBackground = argb(0xFF375EA2);
    c.badgeForeground = Qt::white;
    // Alpha 0xE6 is 230 of 255, about 90 %, so what lies behind the panel still shows faintly.
    c.overlayPanel = argb(0xE6141414);
    c.overlayForeground = Qt::white;
    c.outline = argb(0xFF79797F);
    c.onSuccess = Qt::white;
    c.trackOff = argb(0xFFE4E4EA);
    c.chipSelected = argb(0xFFDCE3F4);
    c.dialogBackground = Qt::white;
    c.shadow = argb(0x40000000);
    // A graphite body with a bright metal rim: the gallery shows devices on a
    // near-black surround in both themes, where a black body would vanish.
    c.deviceBezel = argb(0xFF4A4A4F);
    c.deviceBezelEdge = argb(0xFFC7C7CC);
    return c;
}

ThemeColors darkColors() {
    ThemeColors c;
    c.dark = true;
    c.primary = argb(0xFF375EA2);
    c.onPrimary = Qt::white;
    c.primaryContainer = argb(0xFF687FB7);
    // Lighter than primary, which keeps the same blue in both looks. Text buttons draw their label
    // in this colour directly on the dark background.
    c.secondary = argb(0xFF7E90C1);
    c.onSecondary = Qt::white;
    c.error = argb(0xFFCF6679);
    // Black, because the dark look's error colour is a light tone; onSuccess is black for the same
    // reason. The light look has white in both places.
    c.onError = Qt::black;
    c.surface = argb(0xFF282828);
    c.onSurface = Qt::white;
    c.background = argb(0xFF121212);
    c.onBackground = Qt::white;
    c.scaffold = argb(0xFF121212);
    c.appBarBackground = argb(0xFF121212);
    c.appBarForeground = Qt::white;
    c.card = argb(0xFF2D2E34);
    c.raisedButtonBackground = argb(0xFF44444A);
    c.raisedButtonForeground = argb(0xFF7E90C1);
    c.outlinedButtonForeground = argb(0xFF7E90C1);
    c.outlinedButtonBorder = argb(0xFF5C5C61);
    c.outlinedBorderOnCard = argb(0xFF5C5C61);

    c.mutedText = argb(0xFFA0A0AA);
    c.divider = argb(0x1FFFFFFF);
    c.leftMenuBackground = argb(0xFF18191F);
    // The RGB part of this look's primaryContainer rather than of primary, with alpha 51 of 255,
    // which is 20 %.
    c.selectedTint = argb(0x33687FB7);
    c.success = argb(0xFF66BB6A);
    c.generateCode = argb(0xCC10FFAF);
    c.onGenerateCode = Qt::white;
    c.warning = argb(0xFFFFB74D);
    c.inputFill = argb(0xFF1E1F24);
    c.inputBorder = argb(0xFF4A4B52);
    // The snack bar reverses the look around it: a light bar with dark text here, a dark bar with
    // white text in the light look.
    c.snackBarBackground = argb(0xFFE6E6E6);
    c.snackBarForeground = argb(0xFF1A1A1A);
    c.badgeBackground = argb(0xFF7E90C1);
    c.badgeForeground = Qt::white;
    c.overlayPanel = argb(0xE6141414);
    c.overlayForeground = Qt::white;
    c.outline = argb(0xFF8E8E96);
    c.onSuccess = Qt::black;
    c.trackOff = argb(0xFF3A3B42);
    c.chipSelected = argb(0xFF3A4768);
    c.dialogBackground = argb(0xFF2A2B31);
    // Alpha 128, about half opaque, against 64 in the light look, since a shadow is harder to see
    // on dark surfaces.
    c.shadow = argb(0x80000000);
    c.deviceBezel = argb(0xFF3A3A3F);
    c.deviceBezelEdge = argb(0xFF6C6C72);
    return c;
}

// Maps the colour roles to Qt's palette roles for whatever is drawn from the palette rather than
// by a style sheet rule. Base takes the input field's fill, and AlternateBase takes surface.
QPalette paletteFor(const ThemeColors &c) {
    QPalette p;
    p.setColor(QPalette::Window, c.scaffold);
    p.setColor(QPalette::WindowText, c.onBackground);
    p.setColor(QPalette::Base, c.inputFill);
    p.setColor(QPalette::AlternateBase, c.surface);
    p.setColor(QPalette::Text, c.onSurface);
    p.setColor(QPalette::Button, c.raisedButtonBackground);
    p.setColor(QPalette::ButtonText, c.raisedButtonForeground);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.onPrimary);
    p.setColor(QPalette::ToolTipBase, c.surface);
    p.setColor(QPalette::ToolTipText, c.onSurface);
    p.setColor(QPalette::PlaceholderText, c.mutedText);
    p.setColor(QPalette::Link, c.secondary);
    p.setColor(QPalette::Mid, c.divider);
    // setColor() without a group sets the active, inactive and disabled groups together. The
    // disabled text colours therefore have to follow the calls above, which would otherwise
    // overwrite them.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.mutedText);
    return p;
}

// The style sheet covers what the palette cannot: Material button kinds
// (property "kind"), text roles (property "role"), fields, tabs and scroll bars.
// Buttons show the keyboard focus as a ring in the text colour, their padding
// shrinking by its width so that nothing moves. Scroll areas take no focus
// of their own: Tab goes to what they hold, which they scroll into view.
QString styleSheetFor(const ThemeColors &c) {
    using namespace ThemeMetrics;
    // Sizes are numbered markers and colours are @names. Each arg() call fills the lowest number
    // left, in all its places, so the calls below must stay in marker order; a new size takes %8
    // and a call at the end. Focus rules keep a button's size: 8px padding without border becomes
    // 6px plus a 2px ring, and an outlined button's 8 + 1 becomes 7 + 2. The Card and
    // #generateCode selectors are repeated with :focus because their more specific base rules
    // would otherwise win.
    QString s = QStringLiteral(R"(
QWidget { font-size: %1px; }
QLabel[role="title"] { font-size: %2px; font-weight: 600; }
QLabel[role="heading"] { font-size: %3px; font-weight: 600; }
QLabel[role="muted"] { color: @muted; }
QLabel[role="small"] { font-size: %4px; color: @muted; }
QLabel[role="error"] { color: @error; font-size: %4px; }
QLabel[role="strong"] { font-weight: 600; }
QLabel[role="display"] { font-size: %7px; font-weight: 700; }
QLabel[tone="error"] { color: @error; }
QLabel[tone="success"] { color: @success; }
QLabel[tone="secondary"] { color: @secondary; }
QPushButton { border-radius: %5px; padding: 8px 16px; font-weight: 500; }
QPushButton[kind="raised"] { background: @raisedBg; color: @raisedFg; border: none; }
QPushButton[kind="raised"]:hover { background: @raisedHover; }
QPushButton[kind="primary"] { background: @primary; color: @onPrimary; border: none; }
QPushButton[kind="primary"]:hover { background: @primaryHover; }
QPushButton[kind="outlined"] { background: transparent; color: @outlinedFg; border: %6px solid @outlinedBorder; }
QPushButton[kind="outlined"]:hover { background: @tint; }
Card QPushButton[kind="outlined"] { border-color: @outlinedOnCard; }
QPushButton[kind="text"] { background: transparent; color: @secondary; border: none; padding: 6px 10px; }
QPushButton[kind="text"]:hover { background: @tint; }
QPushButton[kind="danger"] { background: @error; color: @onError; border: none; }
QPushButton#generateCode { background: @generateCode; color: @onGenerateCode; border: none; }
QPushButton#generateCode:hover { background: @generateCodeHover; }
QPushButton[kind="dangerText"] { background: transparent; color: @error; border: none; padding: 6px 10px; }
QPushButton[kind="dangerText"]:hover { background: @tint; }
Card[container="primary"] QLabel { color: @onSurface; }
Card[container="primary"] QPushButton[kind="text"] { color: @onSurface; }
Card[container="primary"] QPushButton[kind="outlined"] { color: @onSurface; border-color: @onSurface; }
QFrame[role="divider"] { background: @divider; border: none; min-height: 1px; max-height: 1px; }
QPushButton:disabled { color: @muted; }
QPushButton[kind="primary"]:disabled, QPushButton[kind="raised"]:disabled { background: @divider; }
QToolButton { border: none; border-radius: 18px; padding: 6px; background: transparent; }
QToolButton:hover { background: @tint; }
QPushButton:focus, QPushButton#generateCode:focus { border: 2px solid @focus; padding: 6px 14px; }
QPushButton[kind="outlined"]:focus, Card QPushButton[kind="outlined"]:focus { border-color: @focus; padding: 7px 15px; }
QPushButton[kind="text"]:focus, QPushButton[kind="dangerText"]:focus { padding: 4px 8px; }
QToolButton:focus { border: 2px solid @focus; padding: 4px; }
QLineEdit, QPlainTextEdit, QTextEdit, QComboBox, QSpinBox {
  background: @inputFill; color: @onSurface; border: 1px solid @inputBorder; border-radius: 6px;
  padding: 8px 10px; selection-background-color: @primary; selection-color: @onPrimary; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QComboBox:focus { border: 2px solid @primary; }
QLineEdit[invalid="true"] { border: 2px solid @error; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 24px; border: none; background: transparent; }
QComboBox::down-arrow { image: none; }
QComboBox { padding-right: 32px; combobox-popup: 0; }
QComboBox QAbstractItemView { background: @inputFill; color: @onSurface; border: 1px solid @inputBorder; outline: none; padding: 4px;
  selection-background-color: @tint; selection-color: @onSurface; }
QComboBox QAbstractItemView::item { min-height: 32px; padding: 0px 8px; border-radius: 4px; }
QComboBox QAbstractItemView::item:selected { background: @tint; color: @onSurface; }
QScrollArea { background: transparent; border: none; qproperty-focusPolicy: NoFocus; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { width: 10px; background: transparent; margin: 2px; }
QScrollBar:horizontal { height: 10px; background: transparent; margin: 2px; }
QScrollBar::handle { background: @divider; border-radius: 3px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: @muted; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QTabBar::tab { padding: 10px 18px; border: none; border-bottom: 2px solid transparent; }
QToolTip { background: @surface; color: @onSurface; border: 1px solid @divider; padding: 4px; }
QMenu { background: @surface; color: @onSurface; border: 1px solid @divider; }
QMenu::item:selected { background: @tint; }
QCheckBox { spacing: 8px; }
)")
                    .arg(baseFontPixelSize)
                    .arg(titleFontPixelSize)
                    .arg(headingFontPixelSize)
                    .arg(smallFontPixelSize)
                    .arg(cornerRadius)
                    .arg(outlinedBorderWidth)
                    .arg(displayFontPixelSize);
    // Order matters, because the names are replaced as plain text. A name that begins with another
    // one has to come first: with @primary ahead of @primaryHover, the latter would turn into
    // "#375ea2Hover". The raised button's hover colour moves away from the background of its look:
    // lighter(120) multiplies the brightness by 1.2, darker(106) divides it by 1.06.
    const std::pair<const char *, QColor> roles[] = {
        {"@raisedHover", c.dark ? c.raisedButtonBackground.lighter(120) : c.raisedButtonBackground.darker(106)},
        {"@raisedBg", c.raisedButtonBackground},
        {"@raisedFg", c.raisedButtonForeground},
        {"@primaryHover", c.primary.lighter(112)},
        {"@primary", c.primary},
        {"@onPrimary", c.onPrimary},
        {"@outlinedFg", c.outlinedButtonForeground},
        {"@outlinedBorder", c.outlinedButtonBorder},
        {"@outlinedOnCard", c.outlinedBorderOnCard},
        {"@secondary", c.secondary},
        {"@errorHover", c.error},
        {"@error", c.error},
        {"@onError", c.onError},
        {"@muted", c.mutedText},
        {"@divider", c.divider},
        {"@tint", c.selectedTint},
        {"@inputFill", c.inputFill},
        {"@inputBorder", c.inputBorder},
        {"@onSurface", c.onSurface},
        {"@surface", c.surface},
        {"@success", c.success},
        {"@generateCodeHover", c.generateCode.darker(108)},
        {"@onGenerateCode", c.onGenerateCode},
        {"@generateCode", c.generateCode},
        {"@focus", c.onBackground},
    };
    // css() output contains no @, so text already inserted is not matched by a later name.
    for (const auto &[name, colour] : roles) s.replace(QLatin1String(name), css(colour));
    return s;
}

// The palette and the sheet are made before the colours are moved into the result, since both read
// them.
ThemeData build(ThemeColors colors) {
    ThemeData t;
    t.palette = paletteFor(colors);
    t.styleSheet = styleSheetFor(colors);
    t.colors = std::move(colors);
    return t;
}

// Not owned, and null until the first apply(). The look it points to has to outlive its use, which
// the statics in lightTheme() and darkTheme() do.
const ThemeData *g_current = nullptr;

} // namespace

const ThemeData &AppTheme::lightTheme() {
    // The static gives the look one address for the rest of the run, so apply() can keep a pointer
    // to it.
    static const ThemeData theme = build(lightColors());
    return theme;
}

const ThemeData &AppTheme::darkTheme() {
    static const ThemeData theme = build(darkColors());
    return theme;
}

// Falls back to the light look, so a widget can ask for colours before apply() has run.
const ThemeData &AppTheme::current() { return g_current ? *g_current : lightTheme(); }

// Keeps the address of theme, so a temporary must not be passed. It may be called again to switch
// looks: the font steps check for the emoji family first and do not add it twice.
void AppTheme::apply(QApplication &app, const ThemeData &theme) {
    // Set before the calls on app, because these send change events to widgets, and a handler that
    // asks for current() should already get the new look.
    g_current = &theme;
    // A pixel size, so the system's text-size setting never scales Pendrel's text.
    QFont font = QApplication::font();
    // The sheet's QWidget rule sets the same size for widgets; this covers code that starts from
    // the application's font.
    font.setPixelSize(ThemeMetrics::baseFontPixelSize);
    // Emoji in texts and logs come from the colour emoji font where the
    // text's own font has no glyph for them; fonts made from scratch for
    // painting use the default family too, hence a substitution as well.
    // The text font is named by the family it resolves to: the desktop's
    // default is often an alias ("Sans Serif") that is no family of its own,
    // and the emoji font, with its own space and digits, would then draw
    // every text.
    if (!font.families().contains(emojiFontFamily)) font.setFamilies({QFontInfo(font).family(), emojiFontFamily});
    // After the step above, family() is the first name in the list, the resolved text family.
    // Substitutions are global to the process, hence the check before adding one.
    if (!QFont::substitutes(font.family()).contains(emojiFontFamily, Qt::CaseInsensitive))
        QFont::insertSubstitution(font.family(), emojiFontFamily);
    app.setFont(font);
    app.setPalette(theme.palette);
    // Replaces the previous application sheet as a whole. Qt then polishes existing widgets again,
    // so a switch also reaches windows that are already open.
    app.setStyleSheet(theme.styleSheet);
}
