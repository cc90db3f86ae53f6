/*
 * Fills a drop-down from the service's platform list, with the label as visible text and the
 * platform value as item data, and passes a user's choice on as that value.
 */
#include "screens/project_details/sections/firebase_config/platform_selector.h"

#include "kit/drop_down.h"
#include "kit/kit.h"
#include "services/firebase_service.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QVBoxLayout>

PlatformSelector::PlatformSelector(const QString &platform, QWidget *parent) : QWidget(parent), m_combo(new DropDown) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ThemeMetrics::spacing);
    column->addWidget(Kit::label(QStringLiteral("Platform"), Kit::TextRole::Strong));
    for (const QString &value : FirebaseService::platforms())
        m_combo->addItem(FirebaseService::platformLabel(value), value);
    // An unknown platform gives index -1, which leaves nothing selected.
    m_combo->setCurrentIndex(m_combo->findData(platform));
    m_combo->setMinimumHeight(ThemeMetrics::fieldHeight);
    m_combo->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_combo);
    // activated fires only for the user's choice, so setting the index in code emits nothing.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QString value = m_combo->itemData(index).toString();
        if (!value.isEmpty()) emit platformChosen(value);
    });
}
