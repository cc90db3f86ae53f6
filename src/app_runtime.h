#pragma once

#include "services/app_context.h"
#include "store/box.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"

#include <QCoro/QCoroTask>
#include <memory>

class DeepLinkReceiver;
class DesktopUrlOpener;
class DialogFilePicker;
class StyledMessageDialogs;
class StyledSignInPrompt;
class QWidget;

// Owns the long-lived objects behind an AppContext: the platform services,
// the record store and the state holders. main, pendrel-snap and the screen
// tests build one each; only main uses the system's credential store.
class AppRuntime {
public:
    struct Stores {
        std::unique_ptr<CredentialStore> credentials;
        std::unique_ptr<PreferencesStore> preferences;
    };
    // The system's keychain and preferences.
    static Stores systemStores();

    AppRuntime(Settings settings, Stores stores);
    ~AppRuntime();
    AppRuntime(const AppRuntime &) = delete;
    AppRuntime &operator=(const AppRuntime &) = delete;

    // Opens the store and its boxes and reads the user state. Throws the
    // store's error; nothing is shown before it succeeds. The context's
    // catalogue exists as soon as this returns its task (still loading then),
    // so the window can be built while the boxes open.
    QCoro::Task<void> initialize();
    // Points the dialogs and pickers at the window once it exists. When an
    // opening salvaged a damaged box, a dialog then says so in words.
    void attachWindow(QWidget *window);

    AppContext &context() { return m_context; }

private:
    void tellAboutRecoveries();

    AppContext m_context;
    Stores m_stores;
    std::unique_ptr<DesktopUrlOpener> m_urlOpener;
    std::unique_ptr<DialogFilePicker> m_filePicker;
    std::unique_ptr<StyledMessageDialogs> m_dialogs;
    std::unique_ptr<StyledSignInPrompt> m_signInPrompt;
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<Projects> m_projects;
    std::unique_ptr<ThemeModeNotifier> m_themeMode;
    std::unique_ptr<PendingSignIn> m_pendingSignIn;
    std::unique_ptr<UserNotifier> m_user;
    std::unique_ptr<DeepLinkReceiver> m_deepLinks;
    std::vector<BoxRecovery> m_recoveries;
};
