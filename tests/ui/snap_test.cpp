/*
 * Runs the snapshot program as its own process for each pair of route and theme, then checks its
 * exit code, the size of the PNG and how varied the colours are. The images go to a temporary
 * folder.
 */
#include "support/temp_dir.h"

#include <QImage>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A grab that failed to paint is one flat colour; a rendered screen has text,
// icons and edges, so many distinct colours.
int distinctColours(const QImage &image) {
    QSet<QRgb> colours;
    // Every third pixel each way is enough: 1100x720 gives 367 x 240 samples.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    return colours.size();
}

} // namespace

TEST(PendrelSnap, RendersEveryRouteInBothThemes) {
    TempDir out;
    const char *routes[] = {"/",          "/settings",       "/create",
                            "/project/0", "/firebase/0/dev", "/firebase-app/demo-project/1:1:android:demo/dev"};
    for (const char *route : routes) {
        for (const char *theme : {"light", "dark"}) {
            // Slashes become underscores to keep the name in one folder: "/project/0" in light
            // gives "_project_0-light.png".
            const QString file = out.file(QStringLiteral("%1-%2.png").arg(QString(route).replace('/', '_'), theme));
            QProcess snap;
            snap.start(PENDREL_SNAP, {"--route", route, "--theme", theme, "--size", "1100x720", "--out", file});
            ASSERT_TRUE(snap.waitForFinished(60000)) << route;
            ASSERT_EQ(snap.exitCode(), 0) << route << " " << snap.readAllStandardError().toStdString();
            const QImage image(file);
            // An unreadable file loads as a null image of size 0x0, so it fails here too.
            ASSERT_EQ(image.size(), QSize(1100, 720)) << route << " " << theme;
            EXPECT_GT(distinctColours(image), 8) << route << " " << theme << " looks blank";
        }
    }
}
