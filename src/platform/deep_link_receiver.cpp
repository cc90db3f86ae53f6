/*
 * Links come in through deliver(), called directly or from the event filter, and m_started decides
 * whether they are emitted or queued.
 */
#include "platform/deep_link_receiver.h"

#include <QCoreApplication>
#include <QFileOpenEvent>

DeepLinkReceiver::DeepLinkReceiver(QObject *parent) : QObject(parent) {
    // The application object must exist by now, or no file-open event is seen.
    if (QCoreApplication *app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool DeepLinkReceiver::isDeepLink(const QString &argument) {
    return argument.startsWith(QStringLiteral("sample:"), Qt::CaseInsensitive);
}

void DeepLinkReceiver::deliver(const QUrl &link) {
    if (m_started)
        emit linkReceived(link);
    else
        m_waiting.append(link);
}

void DeepLinkReceiver::start() {
    if (m_started) return;
    m_started = true;
    // The flag is already set and the queue emptied, so a slot that calls deliver() during this
    // loop emits at once and cannot alter the list being walked.
    const QList<QUrl> waiting = std::exchange(m_waiting, {});
    for (const QUrl &link : waiting) emit linkReceived(link);
}

bool DeepLinkReceiver::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        if (isDeepLink(url.toString())) {
            deliver(url);
            // Stops the event here; other files and links pass on.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
