/*
 * Holds the one section widget on show and swaps it when another is asked for. showSection looks
 * the id up in the section table, builds the widget or a placeholder text, and remembers a key so
 * that a repeated request keeps the current widget and its state.
 */
#include "screens/project_details/widgets/project_details_content.h"

#include "kit/kit.h"
#include "screens/project_details/section_table.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget *centredText(const QString &text, Kit::TextRole role, QWidget *parent) {
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    auto *label = Kit::label(text, role);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0, Qt::AlignCenter);
    return box;
}

} // namespace

ProjectDetailsContent::ProjectDetailsContent(AppContext &context, ProjectPtr project, QWidget *parent)
    : QWidget(parent), m_context(context), m_project(std::move(project)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void ProjectDetailsContent::showSection(const QString &id, Environment environment) {
    const SectionEntry *entry = findSection(id);
    const bool takesEnvironment = !entry || entry->takesEnvironment;
    // The key holds the environment only where it matters: changing the tab rebuilds "firebase"
    // but leaves "overview" alone.
    const QString key = takesEnvironment ? id + u'/' + environmentName(environment) : id;
    if (key == m_shownKey && m_section) return;
    m_shownKey = key;
    // The old section goes before the new one is built, so the two never exist together.
    delete m_section;
    if (!entry) {
        m_section = centredText(QStringLiteral("Section not found"), Kit::TextRole::Body, this);
    } else if (!entry->create) {
        m_section = centredText(QStringLiteral("This section is coming soon"), Kit::TextRole::Muted, this);
    } else {
        const SectionContext context{m_context, m_project, takesEnvironment ? environment : Environment::Dev};
        m_section = entry->create(context, this);
    }
    m_section->setObjectName(QStringLiteral("section:") + key);
    layout()->addWidget(m_section);
    m_section->show();
}
