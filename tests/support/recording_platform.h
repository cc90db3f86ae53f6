#pragma once

#include "platform/loading_overlay.h"
#include "platform/message_dialogs.h"
#include "platform/platform_services.h"
#include "platform/sign_in_prompt.h"
#include "platform/url_opener.h"
#include "support/memory_credential_store.h"
#include "support/memory_preferences_store.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Records what the overlay would have shown, one entry per call:
// "show:<status>", "dismiss", "success:<msg>", "error:<msg>", "toast:<msg>".
class RecordingLoadingOverlay : public LoadingOverlay {
public:
    void show(const QString &status) override { events << QStringLiteral("show:") + status; }
    void dismiss() override { events << QStringLiteral("dismiss"); }
    void showSuccess(const QString &message) override { events << QStringLiteral("success:") + message; }
    void showError(const QString &message) override { events << QStringLiteral("error:") + message; }
    void showToast(const QString &message) override { events << QStringLiteral("toast:") + message; }

    QStringList events;
};

// Keeps every dialog shown; pressAction() plays the user pressing its button.
class RecordingMessageDialogs : public MessageDialogs {
public:
    void show(Dialog dialog) override { shown.append(std::move(dialog)); }
    void pressAction(int index) const { shown.at(index).onAction(); }

    QList<Dialog> shown;
};

// Keeps every URL opened; answers `result`.
class RecordingUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl &url) override {
        opened.append(url);
        return result;
    }

    QList<QUrl> opened;
    bool result = true;
};

// Records "waiting:<address>" (or "no-browser:<address>") and "close"; keeps
// the cancel action of the last prompt.
class RecordingSignInPrompt : public SignInPrompt {
public:
    void showWaiting(const QUrl &address, bool browserOpened, std::function<void()> onCancel) override {
        events << (browserOpened ? QStringLiteral("waiting:") : QStringLiteral("no-browser:")) + address.toString();
        cancel = std::move(onCancel);
    }
    void close() override { events << QStringLiteral("close"); }

    QStringList events;
    std::function<void()> cancel;
};

// A full set of platform fakes for a test (no file picker). services() leaves
// the sign-in prompt out; withPrompt() puts it in.
struct RecordingPlatform {
    RecordingLoadingOverlay overlay;
    RecordingMessageDialogs dialogs;
    RecordingUrlOpener urlOpener;
    MemoryCredentialStore credentials;
    MemoryPreferencesStore preferences;
    RecordingSignInPrompt signInPrompt;

    PlatformServices withPrompt() {
        PlatformServices s = services();
        s.signInPrompt = &signInPrompt;
        return s;
    }
    PlatformServices services() {
        PlatformServices s;
        s.urlOpener = &urlOpener;
        s.preferences = &preferences;
        s.credentials = &credentials;
        s.loadingOverlay = &overlay;
        s.dialogs = &dialogs;
        return s;
    }
};
