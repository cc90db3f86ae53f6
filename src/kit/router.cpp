/*
 * Keeps a stack of page widgets, each with its location, and shows the top one. Every navigation
 * takes the same path: startTransition() pictures the old page, the stack changes, showPage() fits
 * the new top page under the fading overlay, and locationChanged goes out last. go() and push()
 * get their page from build(), which tries the routes in order.
 */
#include "kit/router.h"

#include "kit/page_transition.h"
#include "theme/theme_metrics.h"

#include <QResizeEvent>
#include <QScopedValueRollback>

Router::Router(std::vector<Route> routes, NotFoundBuilder notFound, QWidget *parent)
    : QWidget(parent), m_routes(std::move(routes)), m_notFound(std::move(notFound)) {}

// Compares segment by segment, ignoring the query and empty segments. /project/:id matches
// /project/7?tab=2 with id = 7, while m.location keeps the query; a different number of segments
// never matches.
std::optional<RouteMatch> Router::match(const QString &pattern, const QString &location) {
    const QString path = location.section(u'?', 0, 0);
    const QStringList want = pattern.split(u'/', Qt::SkipEmptyParts);
    const QStringList have = path.split(u'/', Qt::SkipEmptyParts);
    if (want.size() != have.size()) return std::nullopt;
    RouteMatch m{location, pattern, {}};
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(u':'))
            m.params.insert(want[i].mid(1), have[i]);
        else if (want[i] != have[i])
            return std::nullopt;
    }
    return m;
}

QWidget *Router::build(const QString &location) {
    // Screens built for a location see it as the current one (a menu marks
    // its selected item from it).
    const QScopedValueRollback<QString> entering(m_entering, location);
    for (const Route &route : m_routes) {
        if (auto m = match(route.pattern, location)) {
            // The first matching route decides: if its builder returns nullptr, later routes are
            // not tried.
            if (QWidget *page = route.builder(*m)) return page;
            break;
        }
    }
    return m_notFound(location);
}

void Router::go(const QString &location) {
    startTransition(ThemeMetrics::pageForwardMs);
    QWidget *page = build(location);
    for (Page &old : m_pages)
        if (old.widget) old.widget->deleteLater();
    m_pages.clear();
    m_pages.push_back({location, page});
    showPage(page);
    emit locationChanged(location);
}

void Router::push(const QString &location) {
    startTransition(ThemeMetrics::pageForwardMs);
    QWidget *page = build(location);
    // The page below is only hidden, which keeps its state for pop().
    if (QWidget *below = currentPage()) below->hide();
    m_pages.push_back({location, page});
    showPage(page);
    emit locationChanged(location);
}

void Router::pop() {
    if (!canPop()) return;
    startTransition(ThemeMetrics::pageReverseMs);
    if (QWidget *top = currentPage()) {
        top->hide();
        top->deleteLater();
    }
    m_pages.pop_back();
    if (QWidget *page = currentPage()) showPage(page);
    emit locationChanged(location());
}

QString Router::location() const {
    // During build() the top of the stack is still the old page, so the location being entered
    // takes precedence.
    if (!m_entering.isNull()) return m_entering;
    return m_pages.empty() ? QString() : m_pages.back().location;
}

QWidget *Router::currentPage() const { return m_pages.empty() ? nullptr : m_pages.back().widget.data(); }

void Router::showPage(QWidget *page) {
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
    // A newly parented page is stacked on top and would cover the fade.
    if (m_transition) m_transition->raise();
}

void Router::startTransition(int durationMs) {
    // Ends a running fade first, at opacity 0, so that the new snapshot does not contain the old
    // one.
    if (m_transition) m_transition->finish();
    if (!m_animate || m_pages.empty() || !isVisible()) return;
    m_transition = new PageTransition(this);
    m_transition->start(durationMs);
}

void Router::resizeEvent(QResizeEvent *event) {
    // Hidden pages are resized too, not just the one on top.
    for (const Page &p : m_pages)
        if (p.widget) p.widget->setGeometry(QRect(QPoint(), event->size()));
    if (m_transition) m_transition->setGeometry(rect());
}
