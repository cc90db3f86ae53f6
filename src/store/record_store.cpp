/*
 * Opens boxes by name and keeps the open ones in a map under their lower-cased names. openBox has
 * a worker load the file, enters the box in m_boxes and emits openingEnded, which wakes calls
 * waiting for the same name. initialise must have set a root before a box can be opened.
 */
#include "store/record_store.h"

#include "base/errors.h"
#include "base/exception_text.h"
#include "base/next_signal.h"
#include "base/on_worker_thread.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QPointer>

RecordStore::RecordStore(QObject *parent) : QObject(parent) {}

RecordStore::~RecordStore() = default;

void RecordStore::initialise(const QString &root) {
    // "/data/boxes/" becomes "/data/boxes", while a bare "/" stays because the loop needs more
    // than one character.
    QString path = QDir::cleanPath(root);
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    m_root = path;
}

void RecordStore::registerLayout(int typeId, std::shared_ptr<const RecordLayout> layout) {
    m_registry.registerLayout(typeId, std::move(layout));
}

QCoro::Task<std::shared_ptr<Box>> RecordStore::openBox(QString name, std::type_index recordType) {
    name = name.toLower();
    // Checked again after each wake-up: when the earlier opening failed, one waiter starts its own
    // and the others must wait for that.
    while (m_opening.count(name)) {
        co_await nextSignal(this, &RecordStore::openingEnded);
    }
    if (m_boxes.count(name)) co_return box(name, recordType);
    if (m_root.isEmpty()) throw StateError(QStringLiteral("The store has not been initialised."));
    // Marked before the first suspension of the load, so a second call cannot start reading the
    // same file.
    m_opening.insert(name);
    // The worker gets its own copy of the layouts, which outlives this store
    // should the program end while it runs.
    QFuture<WorkerResult<std::shared_ptr<Box::Loaded>>> loading =
        onWorkerThread([root = m_root, name, registry = m_registry] {
            return std::make_shared<Box::Loaded>(Box::load(root, name, registry));
        });
    const QPointer<RecordStore> alive(this);
    const WorkerResult<std::shared_ptr<Box::Loaded>> outcome = co_await loading;
    // The store may have gone while the file was read; then so has everything this would touch.
    if (!alive) throw StateError(QStringLiteral("The store was closed while box %1 was opening.").arg(name));
    std::shared_ptr<Box> opened;
    if (outcome.value) {
        opened.reset(new Box(name, m_registry, recordType, std::move(**outcome.value)));
        // The map's reference is dropped when the box reports its closing; callers may still hold
        // theirs.
        connect(opened.get(), &Box::closedBox, this, [this](const QString &closed) { m_boxes.erase(closed); });
        m_boxes.emplace(name, opened);
    }
    // Must precede the signal, or woken calls would still find the name here and wait again.
    m_opening.erase(name);
    if (outcome.error)
        m_failures.insert_or_assign(name, exceptionText(outcome.error));
    else
        m_failures.erase(name);
    emit openingEnded();
    if (outcome.error) std::rethrow_exception(outcome.error);
    co_return opened;
}

std::shared_ptr<Box> RecordStore::box(const QString &name, std::type_index recordType) const {
    const auto it = m_boxes.find(name.toLower());
    if (it == m_boxes.end()) throw StateError(QStringLiteral("Box not found: %1.").arg(name));
    // Asking for StoreValue accepts a box of whatever record type.
    if (recordType != std::type_index(typeid(StoreValue)) && it->second->recordType() != recordType)
        throw StateError(QStringLiteral("The box \"%1\" is already open with another record type.").arg(name));
    return it->second;
}

bool RecordStore::isBoxOpen(const QString &name) const { return m_boxes.count(name.toLower()) > 0; }

std::vector<std::shared_ptr<Box>> RecordStore::openBoxes() const {
    std::vector<std::shared_ptr<Box>> boxes;
    for (const auto &[name, box] : m_boxes) boxes.push_back(box);
    return boxes;
}

QCoro::Task<void> RecordStore::closeAll() {
    // A copy, because closing a box can erase it from m_boxes during the loop.
    const std::vector<std::shared_ptr<Box>> boxes = openBoxes();
    for (const auto &box : boxes)
        if (box->isOpen()) co_await box->close();
}
