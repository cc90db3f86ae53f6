/*
 * Shows the environment's Firebase project id and offers the actions that fit it. Whether an id is
 * set decides the value's style, the first button's text and icon, and whether the second button
 * is visible. The id is read once, in the constructor, so a changed project needs a new widget;
 * only the platform can change later.
 */
#include "screens/project_details/sections/firebase_config/firebase_project_info.h"

#include "kit/kit.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FirebaseProjectInfo::FirebaseProjectInfo(const FirebaseService &service, const QString &platform, QWidget *parent)
    : QWidget(parent) {
    const std::optional<QString> projectId = service.getFirebaseProjectId();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::spacing);
    column->addWidget(Kit::label(QStringLiteral("Firebase Project ID"), Kit::TextRole::Strong));
    auto *value = Kit::label(projectId.value_or(QStringLiteral("Not configured")),
                             projectId ? Kit::TextRole::Body : Kit::TextRole::Muted);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(value);
    column->addSpacing(ThemeMetrics::spacing);

    auto *row = new QHBoxLayout;
    row->setSpacing(ThemeMetrics::padding);
    m_configure =
        Kit::button(projectId ? QStringLiteral("Edit Configuration") : QStringLiteral("Configure Firebase"),
                    Kit::ButtonKind::Primary, projectId ? QStringLiteral("edit") : QStringLiteral("settings"));
    // Outlined: a raised button's fill is close to the card's own colour.
    m_create = Kit::button(QString(), Kit::ButtonKind::Outlined, QStringLiteral("add"));
    // Equal stretch splits the row in half; while the create button is hidden, the other one takes
    // the whole width.
    for (QPushButton *button : {m_configure, m_create}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(ThemeMetrics::fieldHeight);
        row->addWidget(button, 1);
    }
    column->addLayout(row);
    // Only once it has a parent: shown before, it would open as a window of its own.
    m_create->setVisible(projectId.has_value());
    connect(m_configure, &QPushButton::clicked, this, &FirebaseProjectInfo::configureRequested);
    connect(m_create, &QPushButton::clicked, this, &FirebaseProjectInfo::createRequested);
    // The create button was made without text, so this call must come after it exists.
    setPlatform(platform);
}

// The project id does not depend on the platform, so only this button's text follows it.
void FirebaseProjectInfo::setPlatform(const QString &platform) {
    m_create->setText(QStringLiteral("Create New %1 Config").arg(FirebaseService::platformLabel(platform)));
}
