#include "screens/firebase_app_details_screen.h"

#include "base/base64.h"
#include "base/errors.h"
#include "kit/card.h"
#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "kit/router.h"
#include "services/app_context.h"
#include "services/web_app_config.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Json = nlohmann::ordered_json;

QString textOr(const Json &answer, const char *key, const QString &fallback) {
    const auto value = answer.find(key);
    return value != answer.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : fallback;
}

QWidget *centred(QWidget *content) {
    auto *box = new QWidget;
    (new QVBoxLayout(box))->addWidget(content, 0, Qt::AlignCenter);
    return box;
}

QLabel *selectable(QLabel *label) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

FirebaseAppDetailsScreen::FirebaseAppDetailsScreen(AppContext &context, QString projectId, QString appId,
                                                   QWidget *parent)
    : QWidget(parent), m_context(context), m_pages(new QStackedWidget), m_error(Kit::label(QString(), Kit::TextRole::Error)),
      m_name(selectable(Kit::label(QString()))), m_fileName(selectable(Kit::label(QString()))),
      m_config(selectable(Kit::label(QString()))) {
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *appBar = new QHBoxLayout;
    appBar->setContentsMargins(ThemeMetrics::padding, 14, ThemeMetrics::padding, 14);
    appBar->setSpacing(ThemeMetrics::spacing);
    auto *back = Kit::iconButton(QStringLiteral("arrow_back"), QStringLiteral("Back"));
    connect(back, &QToolButton::clicked, this, [this] { m_context.router->pop(); });
    appBar->addWidget(back);
    appBar->addWidget(Kit::label(QStringLiteral("Firebase App Details"), Kit::TextRole::Title));
    appBar->addStretch();
    column->addLayout(appBar);
    column->addWidget(m_pages, 1);

    m_pages->addWidget(centred(new CircularSpinner));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(centred(m_error));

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
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(ThemeMetrics::smallFontPixelSize + 1);
    m_config->setFont(mono);
    box->body()->addWidget(m_config);
    details->addWidget(box);
    details->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    m_pages->addWidget(scroll);
    load(std::move(projectId), std::move(appId));
}

FirebaseAppDetailsScreen::State FirebaseAppDetailsScreen::state() const { return State(m_pages->currentIndex()); }

QStringList FirebaseAppDetailsScreen::texts() const {
    if (state() == State::Error) return {m_error->text()};
    if (m_fileName->isHidden()) return {m_name->text(), m_config->text()};
    return {m_name->text(), m_fileName->text(), m_config->text()};
}

QCoro::Task<void> FirebaseAppDetailsScreen::load(QString projectId, QString appId) {
    QPointer<FirebaseAppDetailsScreen> self(this);
    const FirebaseManagementApi api = m_context.google().firebaseManagementApi();
    const bool web = !appId.contains(u"ios") && !appId.contains(u"android");
    Json answer;
    std::optional<QString> failure;
    try {
        if (appId.contains(u"ios")) answer = co_await api.getIosApp(projectId, appId);
        else if (appId.contains(u"android")) answer = co_await api.getAndroidApp(projectId, appId);
        else answer = co_await api.getWebApp(projectId, appId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (!self) co_return;
    if (failure) {
        m_error->setText(QStringLiteral("Error: ") + *failure);
        m_pages->setCurrentIndex(int(State::Error));
        co_return;
    }
    m_name->setText(QStringLiteral("App Name: ") + textOr(answer, "name", QStringLiteral("N/A")));
    // A web app has no configuration file: its answer is the firebaseConfig
    // object itself, shown as the snippet a web developer pastes.
    m_fileName->setVisible(!web);
    m_fileName->setText(web ? QString()
                            : QStringLiteral("Config File name: ") + textOr(answer, "configFilename", QStringLiteral("N/A")));
    m_config->setText(web ? webFirebaseConfig(answer) : Base64::decodeText(textOr(answer, "configFileContents", QString())));
    m_pages->setCurrentIndex(int(State::Config));
}
