// A minimal Pendrel start-up for the hand-off test: forward the link to a
// running instance, or become the running instance and report every link.
//   single_instance_helper <server name> [link]
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
void report(const QString &line) {
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString name = args.value(1);
    const QString link = args.value(2);
    if (!link.isEmpty() && SingleInstance::forwardToRunning(link, name)) {
        report(QStringLiteral("forwarded"));
        return 0;
    }
    SingleInstance instance(name);
    if (!instance.listen()) {
        report(QStringLiteral("cannot listen"));
        return 3;
    }
    QObject::connect(&instance, &SingleInstance::linkReceived,
                     [](const QString &received) { report(QStringLiteral("received ") + received); });
    report(QStringLiteral("primary"));
    if (!link.isEmpty()) report(QStringLiteral("own ") + link);
    return app.exec();
}
