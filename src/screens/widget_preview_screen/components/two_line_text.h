#pragma once

#include <QFont>
#include <QWidget>

namespace Gallery {

class GalleryLabel;

// A title over a muted subtitle, 4 apart, as list rows and cards show them.
class TwoLineText : public QWidget {
    Q_OBJECT
public:
    TwoLineText(const QString &title, const QFont &titleFont, const QString &subtitle, const QFont &subtitleFont,
                QWidget *parent = nullptr);
};

} // namespace Gallery
