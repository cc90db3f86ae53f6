// Draws the application icon for the hicolor icon theme from the logo's own
// painting code, so the installed icon and the logo in the window agree:
//   pendrel-icon NAME DIR SIZE...
// writes DIR/hicolor/SIZExSIZE/apps/NAME.png for each size and
// DIR/hicolor/scalable/apps/NAME.svg.
#include "theme/app_theme.h"
#include "widgets/app_logo.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

namespace {

constexpr int svgSize = 256;

// The logo leaves a small margin, as the other icons of a theme do.
QRectF logoRect(qreal size) {
    const qreal margin = size / 32;
    return QRectF(margin, margin, size - 2 * margin, size - 2 * margin);
}

bool writePng(const QString &file, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    AppLogo::paint(painter, logoRect(size), AppTheme::lightTheme().colors);
    painter.end();
    return image.save(file);
}

bool writeSvg(const QString &file) {
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(svgSize, svgSize));
    svg.setViewBox(QRect(0, 0, svgSize, svgSize));
    svg.setTitle(QStringLiteral("Pendrel"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    AppLogo::paint(painter, logoRect(svgSize), AppTheme::lightTheme().colors);
    return painter.end();
}

int fail(const QString &message) {
    std::fprintf(stderr, "pendrel-icon: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 3) return fail(QStringLiteral("usage: pendrel-icon NAME DIR SIZE..."));
    const QString name = args[0];
    const QDir themeDir(args[1] + QStringLiteral("/hicolor"));
    for (const QString &sizeText : args.mid(2)) {
        const int size = sizeText.toInt();
        if (size <= 0) return fail(QStringLiteral("not a size: %1").arg(sizeText));
        const QString dir = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = themeDir.filePath(dir + u'/' + name + QStringLiteral(".png"));
        if (!themeDir.mkpath(dir) || !writePng(file, size)) return fail(QStringLiteral("cannot write ") + file);
    }
    const QString file = themeDir.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
    if (!themeDir.mkpath(QStringLiteral("scalable/apps")) || !writeSvg(file))
        return fail(QStringLiteral("cannot write ") + file);
    return 0;
}
