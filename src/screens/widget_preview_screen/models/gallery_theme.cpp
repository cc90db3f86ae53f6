/*
 * Holds one light and one dark colour set and ties a widget tree to either of them. attach() marks
 * a root widget with a flag, then gives it a palette and a style sheet; of() climbs from a widget
 * through its parents until it meets that flag. A component therefore needs no theme passed to it,
 * but it must already sit below the root when it asks, or it gets the light look.
 */
#include "screens/widget_preview_screen/models/gallery_theme.h"

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace {

// Key of the dynamic property that attach() writes and of() reads; both must use the same string,
// or each lookup falls through to light.
constexpr const char *kDarkProperty = "galleryDark";

// Material's baseline colour scheme, light and dark.
GalleryTheme makeLight() {
    GalleryTheme t;
    t.isDark = false;
    // QColor's QRgb constructor ignores the alpha byte, so these colours are opaque because of the
    // constructor and not because of the leading FF.
    t.primary = QColor(0xFF6750A4);
    t.onPrimary = QColor(0xFFFFFFFF);
    t.secondary = QColor(0xFF625B71);
    t.secondaryContainer = QColor(0xFFE8DEF8);
    t.tertiary = QColor(0xFF7D5260);
    t.surface = QColor(0xFFFEF7FF);
    t.onSurface = QColor(0xFF1D1B20);
    t.error = QColor(0xFFB3261E);
    t.outline = QColor(0xFF79747E);
    t.card = QColor(0xFFF7F2FA);
    t.dialogBackground = QColor(0xFFECE6F0);
    t.scaffold = QColor(0xFFFEF7FF);
    t.text = QColor(0xFF1D1B20);
    t.mutedText = QColor(0xFF49454F);
    return t;
}

GalleryTheme makeDark() {
    GalleryTheme t;
    t.isDark = true;
    t.primary = QColor(0xFFD0BCFF);
    t.onPrimary = QColor(0xFF381E72);
    t.secondary = QColor(0xFFCCC2DC);
    t.secondaryContainer = QColor(0xFF4A4458);
    t.tertiary = QColor(0xFFEFB8C8);
    t.surface = QColor(0xFF141218);
    t.onSurface = QColor(0xFFE6E0E9);
    t.error = QColor(0xFFF2B8B5);
    t.outline = QColor(0xFF938F99);
    t.card = QColor(0xFF1D1B20);
    t.dialogBackground = QColor(0xFF2B2930);
    t.scaffold = QColor(0xFF141218);
    t.text = QColor(0xFFE6E0E9);
    t.mutedText = QColor(0xFFCAC4D0);
    return t;
}

// Widget-level rules win over the application's style sheet, so the plain
// Qt widgets inside the screen drop Pendrel's look.
QString styleSheetFor(const GalleryTheme &t) {
    // A thin scroll bar in the screen's own colours, as on a phone.
    return QStringLiteral("QLineEdit { color: %1; background: transparent; border: none; padding: 0;"
                          " selection-background-color: %2; }"
                          "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px; border: none; }"
                          "QScrollBar::handle:vertical { background: %3; border-radius: 2px; min-height: 24px; }"
                          "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                          "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(t.text.name(QColor::HexArgb), t.primary.name(QColor::HexArgb),
             QColor(t.outline.red(), t.outline.green(), t.outline.blue(), 110).name(QColor::HexArgb));
}

} // namespace

const GalleryTheme &GalleryTheme::light() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const GalleryTheme theme = makeLight();
    return theme;
}

const GalleryTheme &GalleryTheme::dark() {
    static const GalleryTheme theme = makeDark();
    return theme;
}

const GalleryTheme &GalleryTheme::of(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant flag = w->property(kDarkProperty);
        // A missing property gives an invalid QVariant, which is different from a stored false: a
        // light root placed inside a dark one ends the search at its own flag instead of
        // inheriting dark.
        if (flag.isValid()) return flag.toBool() ? dark() : light();
    }
    return light();
}

void GalleryTheme::attach(QWidget *root, bool dark) {
    const GalleryTheme &t = dark ? GalleryTheme::dark() : GalleryTheme::light();
    // Set before the palette and style sheet, so code that reacts to those changes by calling of()
    // already finds the new look.
    root->setProperty(kDarkProperty, dark);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, t.scaffold);
    palette.setColor(QPalette::WindowText, t.text);
    palette.setColor(QPalette::Text, t.text);
    palette.setColor(QPalette::Base, t.surface);
    palette.setColor(QPalette::PlaceholderText, t.mutedText);
    palette.setColor(QPalette::Highlight, t.primary);
    // A device screen looks the same whether or not Pendrel's window has the
    // focus; with one look for both, a change of focus repaints nothing.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        // setColor() without a group has already written every group, so this copy matters for the
        // roles not named above, whose inactive brush could still differ from the active one.
        palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
    }
    root->setPalette(palette);
    root->setStyleSheet(styleSheetFor(t));
}

void GalleryTheme::styleField(QLineEdit *field, int pixelSize) {
    // Only the size is set here, so the root's QLineEdit rule still supplies colour and
    // background; a pixelSize of 14 gives "font-size: 14px". Any style sheet the field had before
    // is replaced.
    field->setStyleSheet(QStringLiteral("QLineEdit { font-size: %1px; }").arg(pixelSize));
}

QFont GalleryTheme::font(int pixelSize, int weight) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}
