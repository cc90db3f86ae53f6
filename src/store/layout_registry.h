#pragma once

#include "store/record_layout.h"

#include <map>
#include <memory>
#include <vector>

// The registered record layouts, by type id (0 to 223; the type byte is id + 32).
class LayoutRegistry {
public:
    // Throws RangeError "TypeId <id> not allowed." outside 0..223, and
    // StateError when the id is already taken.
    void registerLayout(int typeId, std::shared_ptr<const RecordLayout> layout);

    // Null when no layout has that id.
    const RecordLayout *byTypeId(int typeId) const;
    struct Match {
        int typeId;
        const RecordLayout *layout;
    };
    // The layout of exactly the record's type, else the first registered one
    // the record is an instance of. Throws TypeError "Cannot write, unknown
    // type: ..." (an Exception) when none fits.
    Match forRecord(const Record &record) const;

private:
    std::map<int, std::shared_ptr<const RecordLayout>> m_byId;
    std::vector<int> m_order; // registration order, for the instance-of fallback
};
