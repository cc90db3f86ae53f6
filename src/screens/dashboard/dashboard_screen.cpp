/*
 * Shows one of four stacked pages according to the state of the shared Projects provider. Each
 * stateChanged signal runs refresh(), which picks the page again from the provider's status and
 * list and rebuilds the cards when there are any. Clicks on the add button, the empty state or a
 * card only ask the router to go elsewhere.
 */
#include "screens/dashboard/dashboard_screen.h"

#include "services/app_context.h"
#include "kit/circular_spinner.h"
#include "kit/floating_action_button.h"
#include "kit/kit.h"
#include "providers/projects_provider.h"
#include "kit/router.h"
#include "screens/dashboard/widgets/empty_state.h"
#include "screens/dashboard/widgets/menu_screen_frame.h"
#include "screens/dashboard/widgets/project_grid.h"
#include "base/errors.h"
#include "theme/theme_metrics.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

ProjectCardData cardOf(const Project &p) {
    // A missing or non-integer key becomes -1, and unset Firebase ids become empty strings.
    return {p.key() && p.key()->isInt() ? int(p.key()->toInt()) : -1,
            p.name,
            p.bundleId,
            p.path,
            p.devFirebaseProjectId.value_or(QString()),
            p.prodFirebaseProjectId.value_or(QString())};
}

// An exception_ptr can only be inspected by rethrowing it; a null one gives empty text.
QString errorOf(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorText(e);
    }
    return {};
}

} // namespace

DashboardScreen::DashboardScreen(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_area(new QStackedWidget), m_loading(Kit::centred(new CircularSpinner)),
      m_error(Kit::label(QString(), Kit::TextRole::Error)), m_empty(new EmptyState), m_grid(new ProjectGrid) {
    QVBoxLayout *column = buildMenuScreenFrame(this, context, QStringLiteral("Project Dashboard"));
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignCenter);
    // The order matters: refresh() selects the error page by index 1, because m_error is wrapped
    // in a centring widget and is not itself a page.
    for (QWidget *w :
         {m_loading, Kit::centred(m_error), static_cast<QWidget *>(m_empty), static_cast<QWidget *>(m_grid)})
        m_area->addWidget(w);
    column->addWidget(m_area, 1);

    m_add = new FloatingActionButton(QStringLiteral("add"));
    m_add->setToolTip(QStringLiteral("Create New Project"));
    m_add->placeBottomRight(this, ThemeMetrics::fabMargin);
    const auto create = [this] { m_context.router->go(QStringLiteral("/create")); };
    connect(m_add, &FloatingActionButton::clicked, this, create);
    connect(m_empty, &EmptyState::createRequested, this, create);
    connect(m_grid, &ProjectGrid::projectOpened, this,
            [this](int key) { m_context.router->go(QStringLiteral("/project/%1").arg(key)); });
    connect(context.projects, &Projects::stateChanged, this, &DashboardScreen::refresh);
    // The signal only reports later changes, so the state at construction has to be shown by a
    // direct call.
    refresh();
}

QWidget *DashboardScreen::currentArea() const { return m_area->currentWidget(); }

void DashboardScreen::refresh() {
    const Projects &projects = *m_context.projects;
    switch (projects.status()) {
    case Projects::Status::Loading:
        // The spinner appears only while there is no list yet. A reload with a list in hand leaves
        // the switch and keeps showing the projects.
        if (!projects.list()) return m_area->setCurrentWidget(m_loading);
        break;
    case Projects::Status::Error:
        m_error->setText(QStringLiteral("Error: ") + errorOf(projects.error()));
        return m_area->setCurrentIndex(1);
    case Projects::Status::Data:
        break;
    }
    const ProjectList list = projects.list();
    // A null list and an empty one both lead to the empty state.
    if (!list || list->empty()) return m_area->setCurrentWidget(m_empty);
    QList<ProjectCardData> cards;
    cards.reserve(qsizetype(list->size()));
    for (const ProjectPtr &p : *list) cards << cardOf(*p);
    m_grid->setProjects(std::move(cards));
    m_area->setCurrentWidget(m_grid);
}
