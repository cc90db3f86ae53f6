#include "startup_failure.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

int reportStartupFailure(const QString &folder, const QString &cause) {
    const QString summary = QObject::tr("Pendrel cannot open its project store in %1.").arg(folder);
    const QString advice =
        QObject::tr("If another Pendrel window is open on this folder, use that one or close it first. "
                    "Nothing in the folder was changed.");
    std::fprintf(stderr, "%s\n%s\n", qPrintable(summary), qPrintable(cause));
    // Without a screen (offscreen tests, CI) a modal dialog would wait forever.
    const QString platform = QGuiApplication::platformName();
    if (platform != u"offscreen" && platform != u"minimal") {
        QMessageBox box(QMessageBox::Critical, QObject::tr("Pendrel cannot start"), summary, QMessageBox::Close);
        box.setInformativeText(cause + QStringLiteral("\n\n") + advice);
        box.exec();
    }
    return 1;
}
