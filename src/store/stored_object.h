#pragma once

#include "store/record.h"
#include "store/store_key.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class Box;

// A record that a box binds to its key when it is put, added or loaded. It
// then answers its key and can save itself. One object belongs to at most one
// box and one key; deleting or replacing its entry unbinds it. Always held by
// std::shared_ptr (save() puts the very object back). Not copyable: two
// objects are the same record only if they are the same object.
class StoredObject : public Record, public std::enable_shared_from_this<StoredObject> {
public:
    StoredObject(const StoredObject &) = delete;
    StoredObject &operator=(const StoredObject &) = delete;

    // The store key, absent until the object is first stored.
    std::optional<StoreKey> key() const { return m_key; }
    Box *box() const;
    bool isInBox() const { return m_box != nullptr && m_key.has_value(); }

    // Puts this object under its own key in its box. Throws "This object is
    // currently not in a box." when it is not bound, or the box's errors.
    QCoro::Task<void> save();

protected:
    StoredObject() = default;

private:
    friend class Box;
    void bind(Box *box, const StoreKey &key);
    void unbind();

    QPointer<QObject> m_box; // a Box; QObject so that this header need not include box.h
    std::optional<StoreKey> m_key;
};
