/*
 * Loads the apps of one platform and shows the outcome as one page at a time. Each load starts
 * with the spinner page, waits for the service, then swaps in the error, empty or apps page
 * through showPage. The fetched apps stay in m_apps, so choosing another app redraws the cards
 * without a new request. m_generation ties an answer to the load that asked for it, and
 * m_selectedAppId decides which card is drawn as selected.
 */
#include "screens/project_details/sections/firebase_config/firebase_apps_list.h"

#include "kit/circular_spinner.h"
#include "kit/icon_label.h"
#include "kit/kit.h"
#include "kit/user_action.h"
#include "screens/project_details/sections/firebase_config/firebase_app_card.h"
#include "screens/project_details/sections/firebase_config/tile_grid.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMaxTileWidth = 400;
// Width over height: a tile at the full 400 pixels is 222 high.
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

// Wrapping lets a long error message fold instead of stretching the page.
QLabel *centredLabel(const QString &text, Kit::TextRole role) {
    auto *label = Kit::label(text, role);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The layout must exist before setPlatform, because the load it starts puts the spinner page into
// it at once.
FirebaseAppsList::FirebaseAppsList(FirebaseService &service, const QString &platform, QWidget *parent)
    : QWidget(parent), m_service(service), m_platform(platform) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setPlatform(platform);
}

// The selected id is read before loading, since showApps compares each app with it. Without a
// chosen app the optional is empty and no card is selected.
void FirebaseAppsList::setPlatform(const QString &platform) {
    m_platform = platform;
    m_selectedAppId = m_service.getSelectedAppId(platform);
    load();
}

// Keeps the platform and the selected id; only the apps are fetched again.
void FirebaseAppsList::reload() { load(); }

// Empty in every state but Apps. The cast holds because showApps puts nothing but FirebaseAppCards
// into the grid.
QList<FirebaseAppCard *> FirebaseAppsList::cards() const {
    QList<FirebaseAppCard *> list;
    if (m_grid)
        for (QWidget *tile : m_grid->tiles()) list << static_cast<FirebaseAppCard *>(tile);
    return list;
}

// Only the page of the current state exists: the others are built when needed.
void FirebaseAppsList::showPage(State state, QWidget *page) {
    m_state = state;
    // The grid belongs to the page about to go, so the pointer must not outlive it; showApps sets
    // it again.
    m_grid = nullptr;
    if (m_page) {
        // The old page may hold the button whose click led here.
        m_page->hide();
        // Detaching takes the old page out of the layout now, while deleteLater keeps it alive
        // until the running click handler has returned.
        m_page->setParent(nullptr);
        m_page->deleteLater();
    }
    m_page = page;
    layout()->addWidget(page);
    page->show();
}

// Runs up to the co_await within the caller, so the spinner is up when the call returns. If the
// platform changes during load 1, load 2 raises m_generation to 2; the answer to load 1 then finds
// 1 != 2 and is dropped.
QCoro::Task<void> FirebaseAppsList::load() {
    const quint64 generation = ++m_generation;
    showPage(State::Loading, centredColumn({new CircularSpinner}));
    UserAction::Outcome<nlohmann::ordered_json> outcome =
        co_await UserAction::settle(this, m_service.getFirebaseApps(m_platform));
    // ownerGone comes first: once the list is destroyed, m_generation may no longer be read.
    if (outcome.ownerGone || generation != m_generation) co_return;
    if (outcome.failed()) {
        auto *title = centredLabel(QStringLiteral("<b>Error loading apps</b>"), Kit::TextRole::Error);
        auto *text = centredLabel(outcome.errorText(), Kit::TextRole::Error);
        // The title needs its bold markup, but the error text can hold any characters and is shown
        // literally.
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        co_return showPage(State::Error, centredColumn({new IconLabel(QStringLiteral("error_outline"), kStateIconSize,
                                                                      &ThemeColors::error),
                                                        title, text}));
    }
    // True for a JSON null as well as for an empty array.
    if (outcome.value->empty()) {
        auto *text =
            centredLabel(QStringLiteral("No %1 apps configured").arg(FirebaseService::platformLabel(m_platform)),
                         Kit::TextRole::Muted);
        co_return showPage(
            State::Empty,
            centredColumn({new IconLabel(QStringLiteral("apps"), kStateIconSize, &ThemeColors::mutedText), text}));
    }
    m_apps = std::move(*outcome.value);
    showApps(m_apps);
}

void FirebaseAppsList::showApps(const nlohmann::ordered_json &apps) {
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::padding);
    column->addWidget(Kit::label(QStringLiteral("Firebase %1 Apps").arg(FirebaseService::platformLabel(m_platform)),
                                 Kit::TextRole::Heading));
    auto *grid = new TileGrid(kMaxTileWidth, kTileAspect);
    for (const auto &app : apps) {
        if (!app.is_object()) continue;
        const auto id = app.find("appId");
        // An app without a string "appId" is never selected, even when a choice is stored.
        const bool selected = m_selectedAppId && id != app.end() && id->is_string() &&
                              QString::fromStdString(id->get<std::string>()) == *m_selectedAppId;
        auto *card = new FirebaseAppCard(app, selected);
        connect(card, &FirebaseAppCard::selectRequested, this, [this](const QString &id) { selectApp(id); });
        connect(card, &FirebaseAppCard::viewConfigRequested, this, &FirebaseAppsList::viewConfigRequested);
        grid->addTile(card);
    }
    column->addWidget(grid);
    showPage(State::Apps, page);
    // Must follow showPage, which clears m_grid.
    m_grid = grid;
}

// Shows the choice before it is saved, so the click answers at once; the restoring step goes back
// to what the service holds. The id is taken by value because the card that sent it is replaced
// while the save is still under way.
QCoro::Task<void> FirebaseAppsList::selectApp(QString appId) {
    m_selectedAppId = appId;
    showApps(m_apps);
    co_await UserAction::run(this, m_service.updateSelectedApp(m_platform, appId),
                             UserAction::Report(QStringLiteral("Failed to save the chosen app: ")).restoring([this] {
                                 m_selectedAppId = m_service.getSelectedAppId(m_platform);
                                 showApps(m_apps);
                             }));
}
