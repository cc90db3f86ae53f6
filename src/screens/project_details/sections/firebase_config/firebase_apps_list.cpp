#include "screens/project_details/sections/firebase_config/firebase_apps_list.h"

#include "base/errors.h"
#include "kit/circular_spinner.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "kit/snack_bar_host.h"
#include "screens/project_details/sections/firebase_config/firebase_app_card.h"
#include "screens/project_details/sections/firebase_config/tile_grid.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMaxTileWidth = 400;
constexpr double kTileAspect = 1.8;
constexpr int kStateIconSize = 48;

QWidget *centredColumn(std::initializer_list<QWidget *> children) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, ThemeMetrics::padding * 2, 0, ThemeMetrics::padding * 2);
    // Labels take the whole width and centre their text, so a short one never wraps.
    for (QWidget *child : children)
        column->addWidget(child, 0, qobject_cast<QLabel *>(child) ? Qt::Alignment() : Qt::AlignHCenter);
    return box;
}

QLabel *centredLabel(Kit::TextRole role) {
    auto *label = Kit::label(QString(), role);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

FirebaseAppsList::FirebaseAppsList(FirebaseService &service, const QString &platform, QWidget *parent)
    : QWidget(parent), m_service(service), m_platform(platform), m_pages(new QStackedWidget),
      m_errorText(centredLabel(Kit::TextRole::Error)), m_emptyText(centredLabel(Kit::TextRole::Muted)),
      m_heading(Kit::label(QString(), Kit::TextRole::Heading)), m_appsPage(new QWidget) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_pages->addWidget(centredColumn({new CircularSpinner}));
    auto *errorTitle = centredLabel(Kit::TextRole::Error);
    errorTitle->setText(QStringLiteral("<b>Error loading apps</b>"));
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pages->addWidget(centredColumn(
        {new IconLabel(QStringLiteral("error_outline"), kStateIconSize, &ThemeColors::error), errorTitle, m_errorText}));
    m_pages->addWidget(
        centredColumn({new IconLabel(QStringLiteral("apps"), kStateIconSize, &ThemeColors::mutedText), m_emptyText}));
    auto *appsColumn = new QVBoxLayout(m_appsPage);
    appsColumn->setContentsMargins(0, 0, 0, 0);
    appsColumn->setSpacing(ThemeMetrics::padding);
    appsColumn->addWidget(m_heading);
    m_pages->addWidget(m_appsPage);
    setPlatform(platform);
}

void FirebaseAppsList::setPlatform(const QString &platform) {
    m_platform = platform;
    m_selectedAppId = m_service.getSelectedAppId(platform);
    load();
}

QList<FirebaseAppCard *> FirebaseAppsList::cards() const {
    QList<FirebaseAppCard *> list;
    if (m_grid && m_state == State::Apps)
        for (QWidget *tile : m_grid->tiles()) list << static_cast<FirebaseAppCard *>(tile);
    return list;
}

void FirebaseAppsList::showState(State state) {
    m_state = state;
    m_pages->setCurrentIndex(int(state));
    // The stack is as tall as the page shown, not as its tallest page.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(QSizePolicy::Preferred,
                                          i == int(state) ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_pages->adjustSize();
}

QCoro::Task<void> FirebaseAppsList::load() {
    QPointer<FirebaseAppsList> self(this);
    const quint64 generation = ++m_generation;
    const QString platform = m_platform;
    showState(State::Loading);
    nlohmann::ordered_json apps;
    std::optional<QString> failure;
    try {
        apps = co_await m_service.getFirebaseApps(platform);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self || generation != m_generation) co_return;
    if (failure) {
        m_errorText->setText(*failure);
        co_return showState(State::Error);
    }
    if (apps.empty()) {
        m_emptyText->setText(QStringLiteral("No %1 apps configured").arg(platform.toUpper()));
        co_return showState(State::Empty);
    }
    m_apps = std::move(apps);
    showApps(m_apps);
}

void FirebaseAppsList::showApps(const nlohmann::ordered_json &apps) {
    if (m_grid) {
        // The old grid may hold the button whose click led here.
        m_grid->hide();
        m_grid->deleteLater();
    }
    m_heading->setText(QStringLiteral("Firebase %1 Apps").arg(m_platform.toUpper()));
    m_grid = new TileGrid(kMaxTileWidth, kTileAspect);
    for (const auto &app : apps) {
        if (!app.is_object()) continue;
        const auto id = app.find("appId");
        const bool selected = m_selectedAppId && id != app.end() && id->is_string() &&
                              QString::fromStdString(id->get<std::string>()) == *m_selectedAppId;
        auto *card = new FirebaseAppCard(app, selected);
        connect(card, &FirebaseAppCard::selectRequested, this, [this](const QString &id) { selectApp(id); });
        connect(card, &FirebaseAppCard::viewConfigRequested, this, &FirebaseAppsList::viewConfigRequested);
        m_grid->addTile(card);
    }
    m_appsPage->layout()->addWidget(m_grid);
    showState(State::Apps);
}

QCoro::Task<void> FirebaseAppsList::selectApp(QString appId) {
    QPointer<FirebaseAppsList> self(this);
    m_selectedAppId = appId;
    showApps(m_apps);
    FirebaseService *service = &m_service;
    std::optional<QString> failure;
    try {
        co_await service->updateSelectedApp(m_platform, appId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (self && failure)
        SnackBarHost::of(this)->showMessage(QStringLiteral("Failed to save the chosen app: ") + *failure,
                                            SnackBarHost::Kind::Error);
}
