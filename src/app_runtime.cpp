/*
 * Creates the long-lived objects, owns them and lends them to the context as raw pointers. The
 * constructor fills in everything but the catalogue, which initialize() adds while the boxes are
 * still opening. What the opening salvaged is stored when it ends, and attachWindow() reads that
 * to decide whether to show a dialog.
 */
#include "app_runtime.h"

#include "kit/styled_message_dialogs.h"
#include "kit/styled_sign_in_prompt.h"
#include "platform/deep_link_receiver.h"
#include "platform/desktop_url_opener.h"
#include "kit/dialog_file_picker.h"
#include "platform/keychain_credential_store.h"
#include "platform/qsettings_preferences_store.h"
#include "providers/projects_provider.h"
#include "providers/theme_provider.h"
#include "providers/user_provider.h"
#include "services/initialization_service.h"
#include "services/pending_sign_in.h"
#include "store/record_store.h"

#include <QStringList>
#include <QTimer>

AppRuntime::Stores AppRuntime::systemStores() {
    return {std::make_unique<KeychainCredentialStore>(), std::make_unique<QSettingsPreferencesStore>()};
}

// Members are built in their declared order, so m_stores already holds the stores when later
// members take pointers or references into it. Use m_stores here, not the parameter, which has
// been moved from. Destruction runs in reverse, so the stores outlive their users.
AppRuntime::AppRuntime(Settings settings, Stores stores)
    : m_stores(std::move(stores)), m_urlOpener(std::make_unique<DesktopUrlOpener>()),
      m_filePicker(std::make_unique<DialogFilePicker>(m_stores.preferences.get())),
      m_dialogs(std::make_unique<StyledMessageDialogs>()), m_signInPrompt(std::make_unique<StyledSignInPrompt>()),
      m_store(std::make_unique<RecordStore>()),
      m_themeMode(std::make_unique<ThemeModeNotifier>(m_stores.preferences.get())),
      m_pendingSignIn(std::make_unique<PendingSignIn>()),
      m_user(std::make_unique<UserNotifier>(*m_stores.credentials, *m_stores.preferences)),
      m_deepLinks(std::make_unique<DeepLinkReceiver>()) {
    m_context.settings = std::move(settings);
    m_context.platform.credentials = m_stores.credentials.get();
    m_context.platform.preferences = m_stores.preferences.get();
    m_context.platform.urlOpener = m_urlOpener.get();
    m_context.platform.filePicker = m_filePicker.get();
    m_context.platform.dialogs = m_dialogs.get();
    m_context.platform.signInPrompt = m_signInPrompt.get();
    m_context.store = m_store.get();
    m_context.themeMode = m_themeMode.get();
    m_context.pendingSignIn = m_pendingSignIn.get();
    m_context.user = m_user.get();
    m_context.deepLinks = m_deepLinks.get();
}

// Defined here because the header only forward-declares several of the owned types, and unique_ptr
// needs the complete type to delete them.
AppRuntime::~AppRuntime() = default;

QCoro::Task<void> AppRuntime::initialize() {
    // Runs up to the first file read, which goes on off the main thread; the
    // catalogue made next waits for the same opening of box "projects".
    QCoro::Task<std::vector<BoxRecovery>> opening =
        InitializationService::initialize(*m_store, m_context.settings.documentsDir);
    // Made before the first co_await, so context().projects is set by the time the caller gets the
    // task back.
    m_projects = std::make_unique<Projects>(*m_store);
    m_context.projects = m_projects.get();
    // The user state loads beside the first screen, which shows it as loading.
    m_user->build();
    // Rethrows an error from the opening, which leaves m_recoveries empty. The runtime must stay
    // alive until the task ends, as this line writes to a member.
    m_recoveries = co_await std::move(opening);
}

// Looks at m_recoveries once, so the damage dialog appears only if initialize() has finished
// before this call. The window is the timer's context object: if it is destroyed first, the dialog
// is dropped.
void AppRuntime::attachWindow(QWidget *window) {
    m_filePicker->setWindow(window);
    m_dialogs->setWindow(window);
    m_signInPrompt->setWindow(window);
    // Once the window is up: what was salvaged from a damaged box file.
    if (!m_recoveries.empty()) QTimer::singleShot(0, window, [this] { tellAboutRecoveries(); });
}

void AppRuntime::tellAboutRecoveries() {
    QStringList parts;
    // One lost frame in "projects" reads "1 record in "projects" could not be read and was left
    // out"; three read "3 records" and "were". All four values go into a single arg() call, so a
    // "%1" inside a path is not replaced in turn.
    for (const BoxRecovery &r : m_recoveries)
        parts.append(
            QStringLiteral("%1 in \"%2\" could not be read and %3 left out. The damaged bytes were kept in %4.")
                .arg(r.lostFrames == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(r.lostFrames),
                     r.box, r.lostFrames == 1 ? QStringLiteral("was") : QStringLiteral("were"), r.setAsidePath));
    m_dialogs->show(MessageDialogs::Dialog{
        QStringLiteral("Damaged records"),
        parts.join(u'\n') + QStringLiteral("\nEverything else was read and saved again."),
        QStringLiteral("OK"),
        true,
        nullptr,
    });
}
