// Renders the UI kit sheet to kit-sheet-light.png and kit-sheet-dark.png in
// the given folder (default: the current one), without a display:
//   QT_QPA_PLATFORM=offscreen kit-sheet [DIR]
#include "kit/kit_sheet.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    const std::pair<const char *, const ThemeData *> themes[] = {{"light", &AppTheme::lightTheme()},
                                                                 {"dark", &AppTheme::darkTheme()}};
    for (const auto &[name, theme] : themes) {
        AppTheme::apply(app, *theme);
        KitSheet sheet;
        sheet.resize(1500, 1060);
        sheet.show();
        QApplication::processEvents();
        const QString file = dir.filePath(QStringLiteral("kit-sheet-%1.png").arg(QLatin1String(name)));
        if (!sheet.grab().save(file)) {
            std::fprintf(stderr, "kit-sheet: cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
