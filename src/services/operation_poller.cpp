/*
 * Polls a status request on a timer and turns its outcome into overlay and console messages. Each
 * timeout starts a tick, which awaits one answer and then either finishes the poller or leaves the
 * timer to try again. The in-flight count and the finished flag together decide when the object
 * may delete itself.
 */
#include "services/operation_poller.h"

#include "platform/loading_overlay.h"
#include "base/console.h"
#include "base/errors.h"
#include "base/secret_mask.h"

namespace {

// A missing done, or one of another type such as the string "true", counts as still running. The
// type is tested first because get<bool> would throw on a mismatch, outside the try block in tick.
bool isDone(const nlohmann::ordered_json &answer) {
    const auto done = answer.find("done");
    return done != answer.end() && done->is_boolean() && done->get<bool>();
}

QString responseText(const nlohmann::ordered_json &answer) {
    const auto response = answer.find("response");
    return QString::fromStdString(response == answer.end() ? std::string("null") : response->dump());
}

} // namespace

void OperationPoller::start(StatusRequest statusRequest, LoadingOverlay &overlay, std::chrono::milliseconds period) {
    new OperationPoller(std::move(statusRequest), overlay, period);
}

OperationPoller::OperationPoller(StatusRequest statusRequest, LoadingOverlay &overlay, std::chrono::milliseconds period)
    : m_statusRequest(std::move(statusRequest)), m_overlay(&overlay) {
    m_overlay->show(QStringLiteral("loading..."));
    // The returned task is dropped: a QCoro task starts at once and runs on without being awaited.
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    // The first request goes out one full period after the start, not immediately.
    m_timer.start(period);
}

QCoro::Task<void> OperationPoller::tick() {
    // A slow answer is waited for rather than overlapped: a second request in
    // flight could only repeat the first, and could outlive the poller's users.
    if (m_inFlight > 0) co_return;
    ++m_inFlight;
    nlohmann::ordered_json answer;
    std::optional<QString> failure;
    try {
        answer = co_await m_statusRequest();
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // The failure was only stored above, so the count drops on both paths before the outcome is
    // handled.
    --m_inFlight;
    if (!m_finished) {
        if (failure) {
            m_overlay->dismiss();
            m_overlay->showError(QStringLiteral("Error: ") + *failure);
            printToConsole(QStringLiteral("Error checking operation status: ") + *failure);
            finish();
        } else if (isDone(answer)) {
            m_overlay->dismiss();
            m_overlay->showSuccess(QStringLiteral("Success!"));
            printToConsole(QStringLiteral("Operation complete: ") + SecretMask::text(responseText(answer)));
            finish();
        } else {
            printToConsole(QStringLiteral("Operation still in progress..."));
        }
    }
    // deleteLater waits for the event loop, so this coroutine can still return through a live
    // object.
    if (m_finished && m_inFlight == 0) deleteLater();
}

void OperationPoller::finish() {
    m_finished = true;
    m_timer.stop();
}
