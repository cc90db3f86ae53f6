#pragma once

#include <QHash>
#include <QObject>
#include <QVariant>

class QWidget;

namespace Gallery {

// Values that outlive the widgets of a view: a rebuilt component finds what
// its predecessor in the same place stored (an expanded flag). Attach one to
// the view that should keep them; components find it through their parents.
class PageStorage : public QObject {
    Q_OBJECT
public:
    // Becomes a child of `owner`.
    explicit PageStorage(QWidget *owner);

    // The storage of the nearest ancestor that has one, or nullptr.
    static PageStorage *of(const QWidget *widget);

    QVariant read(const QWidget *widget) const;
    void write(const QWidget *widget, const QVariant &value);

    // The widget's place below the owner: each ancestor's class and its
    // index among its siblings of that class.
    QString placeOf(const QWidget *widget) const;

private:
    QWidget *m_owner;
    QHash<QString, QVariant> m_values;
};

} // namespace Gallery
