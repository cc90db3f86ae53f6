/*
 * Builds a fixed-width column of clickable tiles from the section table and keeps each tile beside
 * its section id, so a click is reported as an id and a selection is drawn by id. A click changes
 * nothing here: the tile looks selected only after the owner answers with setSelectedSection. The
 * bottom buttons report through signals in the same way.
 */
#include "screens/project_details/widgets/project_details_left_menu.h"

#include "kit/badge.h"
#include "kit/icons.h"
#include "kit/kit.h"
#include "kit/list_tile.h"
#include "screens/project_details/section_table.h"
#include "theme/app_theme.h"
#include "theme/theme_metrics.h"
#include "widgets/brand_header.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kGenerateCode = QStringLiteral("generate_code");

} // namespace

ProjectDetailsLeftMenu::ProjectDetailsLeftMenu(QWidget *parent)
    : QWidget(parent), m_generate(Kit::button(QStringLiteral("Generate Code"), Kit::ButtonKind::Primary)),
      m_delete(Kit::button(QStringLiteral("Delete Project"), Kit::ButtonKind::Danger, QStringLiteral("delete"))) {
    setFixedWidth(ThemeMetrics::leftMenuWidth);
    // Its own green, drawn by the theme's rule for this name.
    m_generate->setObjectName(QStringLiteral("generateCode"));
    m_generate->setIcon(Icons::icon(QStringLiteral("code"), &ThemeColors::onGenerateCode));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ThemeMetrics::spacing, 20, ThemeMetrics::spacing, ThemeMetrics::padding);
    column->setSpacing(4);

    column->addWidget(new BrandHeader);
    column->addSpacing(ThemeMetrics::spacing);

    for (const SectionEntry &section : workspaceSections()) {
        if (section.label.isEmpty()) continue;
        auto *entry = new ListTile(section.icon, section.label);
        entry->setClickable(true);
        if (!section.badge.isEmpty()) entry->setTrailing(new Badge(section.badge));
        // The id is captured by value, because `section` ends with its turn of the loop while the
        // connection lives on.
        connect(entry, &ListTile::clicked, this, [this, id = section.id] { emit sectionClicked(id); });
        column->addWidget(entry);
        m_entries.append({section.id, entry});
    }
    // The stretch takes the spare height and so holds the two buttons at the bottom.
    column->addStretch(1);

    for (QPushButton *button : {m_generate, m_delete}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(ThemeMetrics::fieldHeight);
        column->addWidget(button);
    }
    connect(m_generate, &QPushButton::clicked, this, [this] { emit sectionClicked(kGenerateCode); });
    connect(m_delete, &QPushButton::clicked, this, &ProjectDetailsLeftMenu::deleteClicked);
}

// Visits every tile, so the former selection is cleared in the same pass; an id without a tile
// leaves none selected.
void ProjectDetailsLeftMenu::setSelectedSection(const QString &id) {
    for (const auto &[entryId, entry] : m_entries) entry->setSelected(entryId == id);
}

// Searches by the shown title, not the id; the first match wins and no match gives null.
ListTile *ProjectDetailsLeftMenu::entry(const QString &label) const {
    for (const auto &[id, entry] : m_entries)
        if (entry->title() == label) return entry;
    return nullptr;
}

void ProjectDetailsLeftMenu::paintEvent(QPaintEvent *) {
    QPainter(this).fillRect(rect(), AppTheme::current().colors.leftMenuBackground);
}
