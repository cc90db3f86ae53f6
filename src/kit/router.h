#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "kit/page_transition.h"

// One location matched against a route pattern such as /project/:id.
struct RouteMatch {
    QString location;
    QString pattern;
    QHash<QString, QString> params;
};

// The page stack of the window. go() replaces the whole stack, push() stacks a
// page that pop() removes again, showing the page beneath with its state
// intact. Every change fades: forward over pageForwardMs, back over
// pageReverseMs. A location that matches no route, or whose builder returns
// nullptr because its parameters name no page, shows the not-found view.
class Router : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(const RouteMatch &)>;
    struct Route {
        QString pattern;
        Builder builder;
    };
    using NotFoundBuilder = std::function<QWidget *(const QString &location)>;

    Router(std::vector<Route> routes, NotFoundBuilder notFound, QWidget *parent = nullptr);

    static std::optional<RouteMatch> match(const QString &pattern, const QString &location);

    void go(const QString &location);
    void push(const QString &location);
    void pop();
    bool canPop() const { return m_pages.size() > 1; }
    QString location() const;
    QWidget *currentPage() const;
    // The running page fade, if any (tests read its duration).
    PageTransition *transition() const { return m_transition; }
    // Off for snapshots and tests that only look at the final page.
    void setAnimationsEnabled(bool enabled) { m_animate = enabled; }

signals:
    void locationChanged(const QString &location);

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    struct Page {
        QString location;
        QPointer<QWidget> widget;
    };
    QWidget *build(const QString &location);
    void showPage(QWidget *page);
    void startTransition(int durationMs);

    std::vector<Route> m_routes;
    NotFoundBuilder m_notFound;
    std::vector<Page> m_pages;
    QPointer<PageTransition> m_transition;
    QString m_entering; // the location whose page is being built
    bool m_animate = true;
};
