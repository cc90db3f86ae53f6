#include "store/record_store.h"

#include "services/errors.h"

#include <QDir>

RecordStore::RecordStore(QObject *parent) : QObject(parent) {}

RecordStore::~RecordStore() = default;

void RecordStore::initialise(const QString &root) {
    QString path = QDir::cleanPath(root);
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    m_root = path;
}

void RecordStore::registerLayout(int typeId, std::shared_ptr<const RecordLayout> layout) {
    m_registry.registerLayout(typeId, std::move(layout));
}

QCoro::Task<std::shared_ptr<Box>> RecordStore::openBox(QString name, std::type_index recordType) {
    name = name.toLower();
    if (m_boxes.count(name)) co_return box(name, recordType);
    if (m_root.isEmpty()) throw StateError(QStringLiteral("The store has not been initialised."));
    // Opening runs to completion without suspending, so a second call for the
    // same name always finds the first one's box.
    std::shared_ptr<Box> box(new Box(m_root, name, m_registry, recordType));
    connect(box.get(), &Box::closedBox, this, [this](const QString &closed) { m_boxes.erase(closed); });
    m_boxes.emplace(name, box);
    co_return box;
}

std::shared_ptr<Box> RecordStore::box(const QString &name, std::type_index recordType) const {
    const auto it = m_boxes.find(name.toLower());
    if (it == m_boxes.end()) throw StateError(QStringLiteral("Box not found: %1.").arg(name));
    if (recordType != std::type_index(typeid(StoreValue)) && it->second->recordType() != recordType)
        throw StateError(QStringLiteral("The box \"%1\" is already open with another record type.").arg(name));
    return it->second;
}

bool RecordStore::isBoxOpen(const QString &name) const { return m_boxes.count(name.toLower()) > 0; }

QCoro::Task<void> RecordStore::closeAll() {
    std::vector<std::shared_ptr<Box>> boxes;
    for (const auto &[name, box] : m_boxes) boxes.push_back(box);
    for (const auto &box : boxes)
        if (box->isOpen()) co_await box->close();
}
