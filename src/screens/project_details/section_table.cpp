#include "screens/project_details/section_table.h"

// Each section adds its factory here, one line per section.
const std::vector<SectionEntry> &workspaceSections() {
    static const std::vector<SectionEntry> sections = {
        {"overview", "Overview", "dashboard", "", false, {}},
        {"firebase", "Firebase Config", "settings", "", true, {}},
        {"firebase_auth", "Firebase Auth", "security", "", true, {}},
        {"ad_mob", "Ad Mob", "attach_money", "", true, {}},
        {"push_notifications", "Push Notifications", "notifications", "", true, {}},
        {"deployment", "Deployment", "rocket_launch", "", true, {}},
        {"widgets", "Widgets", "science", "Demo", false, {}},
        {"codegen", "Codegen", "auto_awesome", "Demo", false, {}},
        {"generate_code", "", "code", "", false, {}},
    };
    return sections;
}

const SectionEntry *findSection(const QString &id) {
    for (const SectionEntry &entry : workspaceSections())
        if (entry.id == id) return &entry;
    return nullptr;
}
