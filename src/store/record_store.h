#pragma once

#include "store/box.h"
#include "store/layout_registry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

// The embedded record store: a root folder, the registered record layouts and
// the open boxes. Boxes stay open until closed; the store keeps them alive,
// callers may hold them too (std::shared_ptr). One store per process and root:
// the lock files keep other processes out.
class RecordStore : public QObject {
    Q_OBJECT
public:
    explicit RecordStore(QObject *parent = nullptr);
    ~RecordStore() override;

    // Sets the folder of all boxes (used without a trailing "/"); touches no file.
    void initialise(const QString &root);
    const QString &root() const { return m_root; }

    // Throws RangeError "TypeId <id> not allowed." outside 0..223 and
    // StateError for an id registered twice.
    void registerLayout(int typeId, std::shared_ptr<const RecordLayout> layout);
    const LayoutRegistry &registry() const { return m_registry; }
    LayoutRegistry &registry() { return m_registry; }

    // Opens the box (name lower-cased) or returns the open one. R names the
    // record type the box holds (StoreValue: any). Fails when the store is not
    // initialised, the box file cannot be decoded, or another process holds it
    // (BoxLockedError).
    // The file is read and decoded on a worker thread, so the user interface
    // goes on meanwhile; a second call for a box being opened waits for it.
    template <typename R = StoreValue>
    QCoro::Task<std::shared_ptr<Box>> openBox(QString name) {
        return openBox(std::move(name), std::type_index(typeid(R)));
    }
    QCoro::Task<std::shared_ptr<Box>> openBox(QString name, std::type_index recordType);

    // The open box; throws StateError when it is not open or holds another record type.
    template <typename R>
    std::shared_ptr<Box> box(const QString &name) const {
        return box(name, std::type_index(typeid(R)));
    }
    std::shared_ptr<Box> box(const QString &name, std::type_index recordType) const;
    bool isBoxOpen(const QString &name) const;
    // The open boxes, by name.
    std::vector<std::shared_ptr<Box>> openBoxes() const;
    // The boxes whose last opening failed, each with the error's text; a box
    // leaves the list when it opens.
    const std::map<QString, QString> &openingFailures() const { return m_failures; }

    // Closes every open box.
    QCoro::Task<void> closeAll();

signals:
    // Internal: an opening has ended, in success or failure.
    void openingEnded();

private:
    QString m_root;
    LayoutRegistry m_registry;
    std::map<QString, std::shared_ptr<Box>> m_boxes;
    std::set<QString> m_opening;
    std::map<QString, QString> m_failures; // box name -> why its last opening failed
};
