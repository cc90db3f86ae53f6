#include "screens/project_details/widgets/project_details_left_menu.h"

#include "kit/badge.h"
#include "kit/kit.h"
#include "kit/list_tile.h"
#include "screens/project_details/section_table.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "widgets/app_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kGenerateCode = QStringLiteral("generate_code");

} // namespace

ProjectDetailsLeftMenu::ProjectDetailsLeftMenu(QWidget *parent)
    : QWidget(parent),
      m_generate(Kit::button(QStringLiteral("Generate Code"), Kit::ButtonKind::Primary, QStringLiteral("code"))),
      m_delete(Kit::button(QStringLiteral("Delete Project"), Kit::ButtonKind::Danger, QStringLiteral("delete"))) {
    setFixedWidth(ThemeMetrics::leftMenuWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ThemeMetrics::spacing, 20, ThemeMetrics::spacing, ThemeMetrics::padding);
    column->setSpacing(4);

    auto *brand = new QHBoxLayout;
    brand->setContentsMargins(ThemeMetrics::spacing, 12, 0, ThemeMetrics::padding);
    brand->setSpacing(12);
    brand->addWidget(new AppLogo(40));
    auto *name = Kit::label(QStringLiteral("Pendrel"), Kit::TextRole::Title);
    brand->addWidget(name);
    brand->addStretch();
    column->addLayout(brand);
    (new Badge(QStringLiteral("Pre-Beta"), this))->attachTo(name);
    column->addWidget(Kit::divider());
    column->addSpacing(ThemeMetrics::spacing);

    for (const SectionEntry &section : workspaceSections()) {
        if (section.label.isEmpty()) continue;
        auto *entry = new ListTile(section.icon, section.label);
        entry->setClickable(true);
        if (!section.badge.isEmpty()) entry->setTrailing(new Badge(section.badge));
        connect(entry, &ListTile::clicked, this, [this, id = section.id] { emit sectionClicked(id); });
        column->addWidget(entry);
        m_entries.append({section.id, entry});
    }
    column->addStretch(1);

    for (QPushButton *button : {m_generate, m_delete}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(ThemeMetrics::fieldHeight);
        column->addWidget(button);
    }
    connect(m_generate, &QPushButton::clicked, this, [this] { emit sectionClicked(kGenerateCode); });
    connect(m_delete, &QPushButton::clicked, this, &ProjectDetailsLeftMenu::deleteClicked);
}

void ProjectDetailsLeftMenu::setSelectedSection(const QString &id) {
    for (const auto &[entryId, entry] : m_entries) entry->setSelected(entryId == id);
}

ListTile *ProjectDetailsLeftMenu::entry(const QString &label) const {
    for (const auto &[id, entry] : m_entries)
        if (entry->title() == label) return entry;
    return nullptr;
}

void ProjectDetailsLeftMenu::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), AppTheme::current().colors.leftMenuBackground);
}
