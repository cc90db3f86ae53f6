#include "screens/settings/prerequisites_dashboard.h"

#include "kit/circular_spinner.h"
#include "kit/kit.h"
#include "screens/settings/prerequisite_card.h"
#include "services/prerequisites_checker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

namespace {

struct CardSpec {
    const char *name;
    const char *description;
    const char *statusKey;
    const char *versionKey;  // nullptr: the card always shows "No Version"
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

constexpr int kCardRowHeight = 180;
constexpr int kCardGap = 16;

}  // namespace

PrerequisitesDashboard::PrerequisitesDashboard(QWidget *parent)
    : QWidget(parent), m_checker(new PrerequisitesChecker(true, this)), m_stack(new QStackedWidget(this)) {
    // A style role, not setFont: the style sheet's font size would win over it.
    QLabel *title = Kit::label(QStringLiteral("Development Prerequisites"), Kit::TextRole::Display, this);
    QToolButton *refreshButton = Kit::iconButton(QStringLiteral("refresh"), QStringLiteral("Refresh Status"),
                                                 &ThemeColors::onBackground, this);
    connect(refreshButton, &QToolButton::clicked, this, &PrerequisitesDashboard::refresh);
    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(refreshButton);

    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QHBoxLayout(spinnerPage);
    spinnerLayout->addWidget(new CircularSpinner(ThemeMetrics::spinnerSize), 0, Qt::AlignCenter);

    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kCardGap);
    for (const CardSpec &entry : kCards) {
        auto *card = new PrerequisiteCard(QString::fromUtf8(entry.name), QString::fromUtf8(entry.description),
                                          QString::fromUtf8(entry.icon), entry.essential, row);
        rowLayout->addWidget(card);
        m_cards.append(card);
    }
    rowLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    m_row = scroll;
    scroll->setWidget(row);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(kCardRowHeight + scroll->horizontalScrollBar()->sizeHint().height());
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->installEventFilter(this);
    row->setAutoFillBackground(false);

    m_stack->addWidget(spinnerPage);
    m_stack->addWidget(scroll);
    m_stack->setFixedHeight(scroll->height());

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_stack);
    layout->addStretch(1);

    connect(m_checker, &PrerequisitesChecker::changed, this, &PrerequisitesDashboard::sync);
    sync();
}

// The row only scrolls sideways, so an ordinary (vertical) wheel moves it
// sideways too.
bool PrerequisitesDashboard::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::Wheel || watched != m_row->viewport()) return QWidget::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint angle = wheel->angleDelta();
    if (angle.y() == 0 || std::abs(angle.x()) >= std::abs(angle.y())) return false;
    QScrollBar *bar = m_row->horizontalScrollBar();
    const int pixels = wheel->pixelDelta().y() != 0
                           ? wheel->pixelDelta().y()
                           : angle.y() * QApplication::wheelScrollLines() * bar->singleStep() / 120;
    bar->setValue(bar->value() - pixels);
    return true;
}

bool PrerequisitesDashboard::isShowingSpinner() const { return m_stack->currentIndex() == 0; }

void PrerequisitesDashboard::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (m_started) return;
    m_started = true;
    refresh();
}

void PrerequisitesDashboard::refresh() {
    // The checker belongs to this panel: when the panel goes, the sequence stops.
    QCoro::connect(m_checker->checkPrerequisites(), this, [] {});
}

void PrerequisitesDashboard::sync() {
    m_stack->setCurrentIndex(m_checker->isLoading() ? 0 : 1);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const CardSpec &entry = kCards[i];
        const QString version =
            entry.versionKey ? m_checker->version(QString::fromUtf8(entry.versionKey)) : QStringLiteral("No Version");
        m_cards[i]->setStatus(m_checker->status(QString::fromUtf8(entry.statusKey)), version);
    }
}
