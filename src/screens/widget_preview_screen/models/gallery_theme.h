#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QWidget;

// The plain light or dark look of the device screen: the preview shows the
// components as an app would, not in Pendrel's own colours. A screen's root
// widget carries the choice; every component below it finds it with of().
struct GalleryTheme {
    bool isDark = false;
    QColor primary, onPrimary;
    QColor secondary, secondaryContainer, tertiary;
    QColor surface, onSurface;
    QColor error;
    QColor outline;
    QColor card;
    QColor dialogBackground;
    QColor scaffold;
    QColor text;      // body and title text
    QColor mutedText; // the small body style's colour

    static const GalleryTheme &light();
    static const GalleryTheme &dark();
    // The look of the screen that holds `widget` (light outside any screen).
    static const GalleryTheme &of(const QWidget *widget);
    // Makes `root` a screen in that look: its children find it, and its
    // plain Qt children (labels, text fields) are styled from it.
    static void attach(QWidget *root, bool dark);

    // A text field's own font size (the application's style sheet would
    // otherwise set it); colours come from the screen's root.
    static void styleField(QLineEdit *field, int pixelSize);
    static QFont font(int pixelSize, int weight = QFont::Normal);
};
