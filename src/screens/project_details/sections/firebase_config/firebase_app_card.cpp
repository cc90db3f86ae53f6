/*
 * Turns one app record from the service's JSON into a card of text lines and two buttons. The
 * record is read only during construction; afterwards the card keeps just the app id and the
 * selected flag. Clicks go out as signals carrying that id, and the card never changes its own
 * look, so a new selection needs new cards.
 */
#include "screens/project_details/sections/firebase_config/firebase_app_card.h"

#include "kit/icons.h"
#include "kit/kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A missing key, a null and a number all read as an empty string. The type is tested first because
// get<std::string>() throws on anything but a string.
QString text(const nlohmann::ordered_json &app, const char *key) {
    const auto value = app.find(key);
    return value != app.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

// Plain text shows markup characters in a name as they are. The ignored width keeps a long id from
// forcing the card wider than its tile.
QLabel *oneLine(const QString &value, Kit::TextRole role) {
    auto *label = Kit::label(value, role);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

FirebaseAppCard::FirebaseAppCard(const nlohmann::ordered_json &app, bool selected, QWidget *parent)
    : Card(parent), m_appId(text(app, "appId")), m_selected(selected) {
    if (selected) {
        setFillRole(&ThemeColors::primaryContainer);
        // Texts and buttons on the container colour take the surface's text
        // colour: the muted and secondary colours do not read on it.
        Kit::setStyleProperty(this, "container", QStringLiteral("primary"));
    } else {
        setBorderRole(&ThemeColors::divider);
    }
    const QString displayName = text(app, "displayName");
    auto *name = oneLine(displayName.isEmpty() ? QStringLiteral("Unnamed App") : displayName, Kit::TextRole::Strong);
    // The label can be narrower than its text, so the tooltip gives the whole name.
    name->setToolTip(name->text());
    body()->addWidget(name);
    body()->addWidget(oneLine(m_appId, Kit::TextRole::Small));
    const QString packageName = text(app, "packageName");
    // The package name wins over the bundle id; an app with neither gets no third line.
    const QString identifier = packageName.isEmpty() ? text(app, "bundleId") : packageName;
    if (!identifier.isEmpty()) body()->addWidget(oneLine(identifier, Kit::TextRole::Small));
    // Pushes the buttons to the bottom edge, so they line up across tiles of equal height.
    body()->addStretch(1);

    auto *row = new QHBoxLayout;
    m_select = selected ? Kit::button(QStringLiteral("Selected"), Kit::ButtonKind::Text, QStringLiteral("check_circle"))
                        : Kit::button(QStringLiteral("Select"), Kit::ButtonKind::Primary,
                                      QStringLiteral("radio_button_unchecked"));
    m_view = Kit::button(QStringLiteral("View Config"), Kit::ButtonKind::Outlined, QStringLiteral("visibility"));
    if (selected) {
        m_select->setIcon(Icons::icon(QStringLiteral("check_circle"), &ThemeColors::onSurface));
        m_view->setIcon(Icons::icon(QStringLiteral("visibility"), &ThemeColors::onSurface));
    }
    row->addWidget(m_select);
    row->addStretch(1);
    row->addWidget(m_view);
    body()->addLayout(row);
    // Also emitted by the "Selected" button: the card leaves it to the listener what a repeated
    // choice means.
    connect(m_select, &QPushButton::clicked, this, [this] { emit selectRequested(m_appId); });
    connect(m_view, &QPushButton::clicked, this, [this] { emit viewConfigRequested(m_appId); });
}
