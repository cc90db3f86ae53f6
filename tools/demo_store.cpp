/*
 * Fills a project catalogue with fixed sample projects, each with icons painted in memory and
 * carried as Base64 text. The seeding coroutine walks a local table, draws two icons per row,
 * fills in the optional Firebase ids and awaits each add before starting the next.
 */
#include "demo_store.h"

#include "models/project.h"
#include "providers/projects_provider.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

QString demoIcon(const QString &letter, quint32 colour) {
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The top byte is alpha, so colours need the leading 0xFF; 0x00375EA2 would paint nothing
    // visible.
    p.setBrush(QColor::fromRgba(colour));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 28, 28);
    QFont font;
    font.setPixelSize(64);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, letter);
    // Painting must end before the image is encoded.
    p.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(buffer.data().toBase64());
}

// The catalogue is held by reference across suspensions, so it must outlive the task.
QCoro::Task<void> seedDemoProjects(Projects &projects) {
    struct Demo {
        const char *name, *bundle, *path, *dev, *prod;
        quint32 colour;
    };
    const Demo demos[] = {
        {"Acme Shop", "com.acme.shop", "/Users/dev/projects/acme_shop", "acme-shop-dev", "acme-shop-prod", 0xFF375EA2},
        {"Trailmate", "io.trailmate.app", "/Users/dev/projects/trailmate", "trailmate-dev", nullptr, 0xFF2E7D32},
        {"Recipe Box with a name long enough to be cut", "com.example.recipes.box.application",
         "/Users/dev/projects/clients/very/deep/folder/structure/recipe_box", nullptr, nullptr, 0xFFE65100},
        {"Pulse Fitness", "app.pulse.fitness", "/Users/dev/projects/pulse", "pulse-dev-8c1f", "pulse-prod-33ad",
         0xFF8E24AA},
    };
    // Ids count up from here, so the first row gets 1765700000000 and the second 1765700000001.
    // Seeding the same catalogue again would repeat them.
    qint64 id = 1765700000000;
    for (const Demo &d : demos) {
        const QString letter = QString::fromUtf8(d.name).left(1);
        auto project = std::make_shared<Project>(QString::number(id++), QString::fromUtf8(d.name),
                                                 QString::fromUtf8(d.bundle), QString::fromUtf8(d.path),
                                                 demoIcon(letter, d.colour), demoIcon(letter, 0xFF616161));
        // A null entry in the table leaves the project's field at its default.
        if (d.dev) project->devFirebaseProjectId = QString::fromUtf8(d.dev);
        if (d.prod) project->prodFirebaseProjectId = QString::fromUtf8(d.prod);
        // One chosen app, so that the Firebase section shows a selected card.
        if (d.dev && QByteArrayView(d.dev) == "acme-shop-dev") project->devIosAppId = QStringLiteral("1:111:ios:aa01");
        co_await projects.addProject(project);
    }
}
