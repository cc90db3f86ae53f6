/*
 * Maps section ids to the code that builds their widgets. The table is filled on the first call
 * and kept for the rest of the run, so a caller may hold on to an entry pointer. A factory gets
 * the context and the parent and returns a new widget.
 */
#include "screens/project_details/section_table.h"

#include "screens/ad_mob_section/ad_mob_section.h"
#include "screens/codegen/model_management_screen.h"
#include "screens/firebase_auth_section/firebase_auth_section.h"
#include "screens/generate_code_section/generate_code_section.h"
#include "screens/deployment_section/deployment_section.h"
#include "screens/project_details/sections/firebase_config/firebase_config_section.h"
#include "screens/project_details/widgets/project_overview_section.h"
#include "screens/push_notifications_section/push_notifications_section.h"
#include "screens/widget_preview_screen/widget_preview_screen.h"

namespace {

// Fits a section class to SectionFactory: the class needs a constructor that takes the context and
// the parent, and the parent owns the result.
template <typename Section>
QWidget *make(const SectionContext &context, QWidget *parent) {
    return new Section(context, parent);
}

} // namespace

// Each section adds its factory here, one line per section.
const std::vector<SectionEntry> &workspaceSections() {
    static const std::vector<SectionEntry> sections = {
        {"overview", "Overview", "dashboard", "", false, make<ProjectOverviewSection>},
        {"firebase", "Firebase Config", "settings", "", true, make<FirebaseConfigSection>},
        {"firebase_auth", "Firebase Auth", "security", "", true, make<FirebaseAuthSection>},
        {"ad_mob", "Ad Mob", "attach_money", "", true, make<AdMobSection>},
        {"push_notifications", "Push Notifications", "notifications", "", true, make<PushNotificationsSection>},
        {"deployment", "Deployment", "rocket_launch", "", true, make<DeploymentSection>},
        {"widgets", "Widgets", "science", "Demo", false,
         [](const SectionContext &c, QWidget *p) { return createWidgetPreviewScreen(c, p); }},
        {"codegen", "Codegen", "auto_awesome", "Demo", false,
         [](const SectionContext &c, QWidget *p) { return createCodegenSection(c, p); }},
        {"generate_code", "", "code", "", false, make<GenerateCodeSection>},
    };
    return sections;
}

// Compares whole ids, case included, so "firebase" never matches "firebase_auth". The pointer
// refers into the static table; the caller must not delete it.
const SectionEntry *findSection(const QString &id) {
    for (const SectionEntry &entry : workspaceSections())
        if (entry.id == id) return &entry;
    return nullptr;
}
