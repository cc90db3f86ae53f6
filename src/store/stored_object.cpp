#include "store/stored_object.h"

#include "base/errors.h"
#include "store/box.h"

QCoro::Task<void> StoredObject::save() {
    if (!isInBox()) throw Exception(QStringLiteral("This object is currently not in a box."));
    // The caller's reference may go while the write is pending; keep ours.
    const std::shared_ptr<StoredObject> self = shared_from_this();
    co_await box()->put(*m_key, StoreValue(self));
}

Box *StoredObject::box() const { return static_cast<Box *>(m_box.data()); }

void StoredObject::bind(Box *box, const StoreKey &key) {
    m_box = box;
    m_key = key;
}

void StoredObject::unbind() {
    m_box = nullptr;
    m_key.reset();
}
