#pragma once

#include "models/project.h"
#include "models/record_layouts.h"
#include "store/layout_registry.h"
#include "store/crc32.h"
#include "store/record_store.h"
#include "support/temp_dir.h"

#include <QFile>
#include <memory>

// A store on a fresh temporary folder with Pendrel's six layouts registered.
struct StoreFixture {
    TempDir dir;
    std::unique_ptr<RecordStore> store = makeStore(dir.path());

    static std::unique_ptr<RecordStore> makeStore(const QString &root) {
        auto store = std::make_unique<RecordStore>();
        store->initialise(root);
        registerRecordLayouts(*store);
        return store;
    }
    // Drops the store without closing its boxes (their locks go with the descriptors).
    void reopenStore() { store = makeStore(dir.path()); }
    QString boxFile(const QString &name) const { return BoxFile::pathsFor(dir.path(), name).box; }
    QByteArray boxBytes(const QString &name) const {
        QFile f(boxFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

inline LayoutRegistry pendrelRegistry() {
    LayoutRegistry registry;
    registerRecordLayouts(registry);
    return registry;
}

inline std::shared_ptr<Project> makeProject(const QString &name, const QString &id = QStringLiteral("1700000000000")) {
    return std::make_shared<Project>(id, name, QStringLiteral("com.example.demo"), QStringLiteral("/tmp/demo"),
                                     QStringLiteral("cA=="), QStringLiteral("ZA=="));
}

// Wraps a key and value encoding into a frame with a correct length and checksum.
inline QByteArray rawFrame(const QByteArray &keyAndValue) {
    QByteArray frame(4, '\0');
    frame += keyAndValue;
    const quint32 length = quint32(frame.size() + 4);
    for (int i = 0; i < 4; ++i) frame[i] = char(length >> (8 * i));
    const quint32 crc = crc32Checksum(frame.constData(), std::size_t(frame.size()));
    for (int i = 0; i < 4; ++i) frame.append(char(crc >> (8 * i)));
    return frame;
}
