/*
 * Builds the prerequisites panel from a fixed table and keeps it in step with a
 * PrerequisitesChecker. The constructor makes one card per table row and puts the scrolling card
 * area in a stack behind a spinner page. From then on data flows one way: refresh() starts a
 * check, the checker's changed signal calls sync(), and sync() picks the page and copies status
 * and version into the cards. Cards and table rows are matched by index alone, so both must keep
 * the same order.
 */
#include "screens/settings/prerequisites_dashboard.h"

#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "screens/settings/prerequisite_card.h"
#include "kit/flow_layout.h"
#include "services/prerequisites_checker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Status and version are looked up under separate keys because the two can differ for one tool:
// CocoaPods takes its status from "cocoapods" but its version from "pod".
struct CardSpec {
    const char *name;
    const char *description;
    const char *statusKey;
    const char *versionKey; // nullptr: the card always shows "No Version"
    const char *icon;
    bool essential;
};

// The cards in their order; node, chrome and VS Code are checked but not
// shown. The last ones are the tools set-up runs itself.
const CardSpec kCards[] = {
    {"Flutter", "SDK Framework", "flutter", "flutter", "flutter_dash", true},
    {"Dart", "Programming Language", "dart", "dart", "code", true},
    {"Git", "Version Control", "git", "git", "source", true},
    {"Java", "JDK for Android", "java", "java", "android", true},
    {"Xcode", "iOS Development", "xcode", "/usr/bin/xcodebuild", "apple", true},
    {"Android Studio", "Android IDE", "android_studio", nullptr, "android", false},
    {"FVM", "Version Manager", "fvm", "fvm", "settings", false},
    {"Ruby", "Runs CocoaPods", "ruby", "ruby", "diamond", true},
    {"CocoaPods", "iOS Dependencies", "cocoapods", "pod", "inventory_2", true},
#ifdef Q_OS_MACOS
    {"XcodeGen", "iOS Project Generator", "xcodegen", "xcodegen", "phone_iphone", true},
#endif
};

constexpr int kCardGap = 16;

} // namespace

PrerequisitesDashboard::PrerequisitesDashboard(QWidget *parent)
    : QWidget(parent), m_checker(new PrerequisitesChecker(true, this)), m_stack(new QStackedWidget(this)) {
    // A style role, not setFont: the style sheet's font size would win over it.
    QLabel *title = Kit::label(QStringLiteral("Development Prerequisites"), Kit::TextRole::Display, this);
    QToolButton *refreshButton =
        Kit::iconButton(QStringLiteral("refresh"), QStringLiteral("Refresh Status"), &ThemeColors::onBackground, this);
    connect(refreshButton, &QToolButton::clicked, this, &PrerequisitesDashboard::refresh);
    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(refreshButton);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QHBoxLayout(spinnerPage);
    spinnerLayout->addWidget(new CircularSpinner(ThemeMetrics::spinnerSize), 0, Qt::AlignCenter);

    // The cards wrap onto as many lines as the width needs; the page scrolls
    // down, never sideways.
    auto *cards = new QWidget;
    auto *flow = new FlowLayout(kCardGap, cards);
    // The cards are children of the `cards` widget, which deletes them; m_cards only points to
    // them, in table order.
    for (const CardSpec &entry : kCards) {
        auto *card = new PrerequisiteCard(QString::fromUtf8(entry.name), QString::fromUtf8(entry.description),
                                          QString::fromUtf8(entry.icon), entry.essential, cards);
        flow->addWidget(card);
        m_cards.append(card);
    }
    auto *scroll = new QScrollArea;
    m_cardArea = scroll;
    scroll->setWidget(cards);
    // Lets the scroll area fit the cards' widget to the viewport's width, which gives the flow
    // layout a width to wrap at.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget(), which switches this fill on by itself.
    cards->setAutoFillBackground(false);

    // The order of these two calls sets the page numbers that sync() and isShowingSpinner() use: 0
    // for the spinner, 1 for the cards.
    m_stack->addWidget(spinnerPage);
    m_stack->addWidget(scroll);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_stack, 1);

    connect(m_checker, &PrerequisitesChecker::changed, this, &PrerequisitesDashboard::sync);
    // Called once by hand so that page and cards match the checker's state before its first
    // changed signal.
    sync();
}

bool PrerequisitesDashboard::isShowingSpinner() const { return m_stack->currentIndex() == 0; }

void PrerequisitesDashboard::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Show events come again each time the panel reappears; the flag keeps the automatic check to
    // the first one.
    if (m_started) return;
    m_started = true;
    refresh();
}

void PrerequisitesDashboard::refresh() {
    // The checker belongs to this panel: when the panel goes, the sequence stops.
    QCoro::connect(m_checker->checkPrerequisites(), this, [] {});
}

void PrerequisitesDashboard::sync() {
    // The cards are updated below even while the spinner covers them, so they are current when the
    // page flips.
    m_stack->setCurrentIndex(m_checker->isLoading() ? 0 : 1);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const CardSpec &entry = kCards[i];
        const QString version =
            entry.versionKey ? m_checker->version(QString::fromUtf8(entry.versionKey)) : QStringLiteral("No Version");
        m_cards[i]->setStatus(m_checker->status(QString::fromUtf8(entry.statusKey)), version);
    }
}
