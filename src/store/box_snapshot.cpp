/*
 * Replays a box file's frames in file order into `live`, so the last frame of a key decides
 * whether it is there and with which value. The shared buffer goes to the parser as well, because
 * decoded texts may point into it.
 */
#include "store/box_snapshot.h"

#include "base/errors.h"
#include "base/user_file.h"
#include "store/box_file.h"

#include <QFileInfo>
#include <limits>
#include <memory>

BoxSnapshot BoxSnapshot::read(const QString &root, const QString &name, const LayoutRegistry &registry) {
    const BoxFile::Paths paths = BoxFile::pathsFor(root, name.toLower());
    BoxSnapshot snapshot;
    snapshot.path = !QFileInfo::exists(paths.box) && QFileInfo::exists(paths.compaction) ? paths.compaction : paths.box;
    // Any size, but only a regular file: a FIFO in its place would block the read.
    const auto bytes =
        std::make_shared<const QByteArray>(UserFile::read(snapshot.path, std::numeric_limits<qint64>::max()));
    snapshot.fileSize = bytes->size();
    snapshot.outcome = FrameParser::parse(
        bytes->constData(), bytes->size(), registry,
        [&snapshot](ParsedFrame &&frame) {
            const auto it = snapshot.live.find(frame.key);
            // A frame for a key that is live makes the earlier one obsolete: put, put, delete of
            // one key counts 2.
            if (it != snapshot.live.end()) ++snapshot.obsolete;
            if (frame.value)
                snapshot.live.insert_or_assign(frame.key, std::move(*frame.value));
            else if (it != snapshot.live.end())
                snapshot.live.erase(it);
        },
        bytes);
    return snapshot;
}
