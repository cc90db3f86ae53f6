#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>

class LoadingOverlay;

// Follows one long-running Google operation on a periodic timer until its
// status answer says done or a status request fails, showing progress on the
// global loading overlay. The poller owns itself: start() returns at once and
// the poller deletes itself once it has finished and no request is in flight.
// A tick that comes while a status request is in flight is skipped; every
// request ends within the HTTP time limit, so a request that hangs ends the
// poller with an error rather than leaving "loading..." on screen.
class OperationPoller : public QObject {
    Q_OBJECT

public:
    using StatusRequest = std::function<QCoro::Task<nlohmann::ordered_json>()>;
    static constexpr std::chrono::milliseconds defaultPeriod{2000};

    // `overlay` must outlive the poller.
    static void start(StatusRequest statusRequest, LoadingOverlay &overlay, std::chrono::milliseconds period);

private:
    OperationPoller(StatusRequest statusRequest, LoadingOverlay &overlay, std::chrono::milliseconds period);
    QCoro::Task<void> tick();
    void finish();

    StatusRequest m_statusRequest;
    LoadingOverlay *m_overlay;
    QTimer m_timer;
    int m_inFlight = 0;
    bool m_finished = false;
};
