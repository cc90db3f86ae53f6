/*
 * Stores values under a widget's position in the object tree instead of its pointer, so a rebuilt
 * widget in the same position finds the earlier value. read and write share the key from placeOf,
 * so siblings of one class must be created in the same order each time.
 */
#include "screens/widget_preview_screen/components/page_storage.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStringList>
#include <QWidget>

namespace Gallery {

PageStorage::PageStorage(QWidget *owner) : QObject(owner), m_owner(owner) {}

// A screen embedded in a device frame is a window of its own; the search
// goes on from the view that shows it.
PageStorage *PageStorage::of(const QWidget *widget) {
    for (const QWidget *w = widget; w;) {
        if (auto *storage = w->findChild<PageStorage *>(QString(), Qt::FindDirectChildrenOnly)) return storage;
        // A proxy is looked up just for a widget without a parent; a scene without views yields
        // null and ends the search.
        const QGraphicsProxyWidget *proxy = w->parentWidget() ? nullptr : w->graphicsProxyWidget();
        w = proxy && proxy->scene() ? proxy->scene()->views().value(0) : w->parentWidget();
    }
    return nullptr;
}

QString PageStorage::placeOf(const QWidget *widget) const {
    QStringList steps;
    for (const QObject *w = widget; w && w != m_owner; w = w->parent()) {
        int index = 0;
        if (const QObject *parent = w->parent())
            for (const QObject *sibling : parent->children()) {
                // Counting stops at the widget itself, so the second QWidget among its siblings
                // becomes QWidget#1.
                if (sibling == w) break;
                if (sibling->metaObject() == w->metaObject()) ++index;
            }
        steps.prepend(QStringLiteral("%1#%2").arg(QLatin1String(w->metaObject()->className())).arg(index));
    }
    return steps.join(u'/');
}

QVariant PageStorage::read(const QWidget *widget) const { return m_values.value(placeOf(widget)); }

void PageStorage::write(const QWidget *widget, const QVariant &value) { m_values.insert(placeOf(widget), value); }

} // namespace Gallery
