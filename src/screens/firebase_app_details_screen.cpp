/*
 * Fetches one Firebase app's configuration and shows it on a stack of three pages: spinner, error
 * and details. The constructor builds all pages and starts load, which derives the platform from
 * the app id, asks for the configuration and then for the name, and fills the labels before it
 * turns the page. The current page index is the screen's only state, so the order in which pages
 * are added must match the State values. A failed configuration request leads to the error page,
 * while a failed name lookup only costs the name.
 */
#include "screens/firebase_app_details_screen.h"

#include "base/base64.h"
#include "base/errors.h"
#include "kit/card.h"
#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "kit/router.h"
#include "kit/user_action.h"
#include "services/app_context.h"
#include "services/web_app_config.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

// An absent key, a null and a value of another type give the fallback, as does an answer that is
// not an object. An empty string counts as text and is returned as it is.
QString textOr(const Json &answer, const char *key, const QString &fallback) {
    const auto value = answer.find(key);
    return value != answer.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : fallback;
}

// The name the user gave the app, as its platform's app list holds it: the
// configuration answer has only the resource name. "Unnamed App" for an app
// without one, "N/A" when the list cannot tell.
// The app's configuration as Google answers it for its platform.
QCoro::Task<Json> appConfig(FirebaseManagementApi api, QString projectId, QString appId, QString platform) {
    // The parameters are taken by value because the coroutine still needs them after its caller's
    // expression has ended. A platform other than these two is treated as web.
    if (platform == u"ios") co_return co_await api.getIosApp(projectId, appId);
    if (platform == u"android") co_return co_await api.getAndroidApp(projectId, appId);
    co_return co_await api.getWebApp(projectId, appId);
}

// Lists the platform's apps and searches the list for the app id.
QCoro::Task<QString> displayNameOf(FirebaseManagementApi api, QString projectId, QString appId, QString platform) {
    Json answer;
    // Caught here so that a failed listing becomes a plain answer and the configuration can still
    // be shown.
    try {
        if (platform == u"ios")
            answer = co_await api.listIosApps(projectId);
        else if (platform == u"android")
            answer = co_await api.listAndroidApps(projectId);
        else
            answer = co_await api.listWebApps(projectId);
    } catch (const std::exception &) {
        co_return QStringLiteral("N/A");
    }
    const auto apps = answer.find("apps");
    if (apps == answer.end() || !apps->is_array()) co_return QStringLiteral("N/A");
    for (const Json &app : *apps)
        if (app.is_object() && textOr(app, "appId", QString()) == appId)
            co_return textOr(app, "displayName", QStringLiteral("Unnamed App"));
    co_return QStringLiteral("N/A");
}

// Plain text keeps QLabel from rendering fetched text that looks like markup. Wrapping lets long
// lines break instead of widening the page.
QLabel *selectable(QLabel *label) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

FirebaseAppDetailsScreen::FirebaseAppDetailsScreen(AppContext &context, QString projectId, QString appId,
                                                   QWidget *parent)
    : QWidget(parent), m_context(context), m_pages(new QStackedWidget),
      m_error(Kit::label(QString(), Kit::TextRole::Error)), m_name(selectable(Kit::label(QString()))),
      m_fileName(selectable(Kit::label(QString()))), m_config(selectable(Kit::label(QString()))) {
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(Kit::backBar(Kit::label(QStringLiteral("Firebase App Details"), Kit::TextRole::Title), this,
                                   [this] { m_context.router->pop(); }));
    column->addWidget(m_pages, 1);

    // The first page added is the one a QStackedWidget shows, so the screen opens with the
    // spinner.
    m_pages->addWidget(Kit::centred(new CircularSpinner));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(Kit::centred(m_error));

    auto *page = new QWidget;
    auto *details = new QVBoxLayout(page);
    details->setContentsMargins(ThemeMetrics::padding * 2, ThemeMetrics::padding, ThemeMetrics::padding * 2,
                                ThemeMetrics::padding * 2);
    details->setSpacing(ThemeMetrics::padding);
    details->addWidget(m_name);
    details->addWidget(m_fileName);
    details->addWidget(Kit::label(QStringLiteral("Config:"), Kit::TextRole::Strong));
    auto *box = new Card;
    box->setFillRole(&ThemeColors::inputFill);
    box->setBorderRole(&ThemeColors::inputBorder);
    QFont mono(QStringLiteral("monospace"));
    // The hint lets Qt choose another fixed-width font where no family has this name.
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(ThemeMetrics::smallFontPixelSize + 1);
    m_config->setFont(mono);
    box->body()->addWidget(m_config);
    details->addWidget(box);
    details->addStretch();
    auto *scroll = new QScrollArea;
    // Makes the page follow the width of the scroll area, which the wrapping labels need in order
    // to break their lines.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    m_pages->addWidget(scroll);
    // Stays last: load begins to run inside this call and works on the pages and labels built
    // above.
    load(std::move(projectId), std::move(appId));
}

FirebaseAppDetailsScreen::State FirebaseAppDetailsScreen::state() const { return State(m_pages->currentIndex()); }

QStringList FirebaseAppDetailsScreen::texts() const {
    if (state() == State::Error) return {m_error->text()};
    // isHidden() reports whether the label itself was hidden, so this also works while the window
    // is not shown; isVisible() would be false then.
    if (m_fileName->isHidden()) return {m_name->text(), m_config->text()};
    return {m_name->text(), m_fileName->text(), m_config->text()};
}

QCoro::Task<void> FirebaseAppDetailsScreen::load(QString projectId, QString appId) {
    const FirebaseManagementApi api = m_context.google().firebaseManagementApi();
    // The platform is a part of the app id: "1:123:android:ab12" does not contain "ios" and
    // matches the second test, while "1:123:web:ab12" matches neither and becomes web.
    const QString platform = appId.contains(u"ios")       ? QStringLiteral("ios")
                             : appId.contains(u"android") ? QStringLiteral("android")
                                                          : QStringLiteral("web");
    const bool web = platform == u"web";
    const UserAction::Outcome<Json> config =
        co_await UserAction::settle(this, appConfig(api, projectId, appId, platform));
    if (config.ownerGone) co_return;
    if (config.failed()) {
        m_error->setText(QStringLiteral("Error: ") + config.errorText());
        m_pages->setCurrentIndex(int(State::Error));
        co_return;
    }
    // Asked only once the configuration has arrived, so a failed configuration request makes no
    // second one.
    const UserAction::Outcome<QString> displayName =
        co_await UserAction::settle(this, displayNameOf(api, projectId, appId, platform));
    if (displayName.ownerGone) co_return;
    // Refers into `config`, which the coroutine keeps until it ends; the failed case has returned
    // above.
    const Json &answer = *config.value;
    m_name->setText(QStringLiteral("App Name: ") + displayName.value.value_or(QStringLiteral("N/A")));
    // A web app has no configuration file: its answer is the firebaseConfig
    // object itself, shown as the snippet a web developer pastes.
    m_fileName->setVisible(!web);
    m_fileName->setText(web ? QString()
                            : QStringLiteral("Config File name: ") +
                                  textOr(answer, "configFilename", QStringLiteral("N/A")));
    // Configuration files arrive as Base64 text, so "e30=" is shown as "{}". Without file contents
    // an empty string is decoded.
    m_config->setText(web ? webFirebaseConfig(answer)
                          : Base64::decodeText(textOr(answer, "configFileContents", QString())));
    // Turned last, so the details page appears only with its labels filled.
    m_pages->setCurrentIndex(int(State::Config));
}
