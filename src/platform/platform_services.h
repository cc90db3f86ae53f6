#pragma once

class FilePicker;
class UrlOpener;
class PreferencesStore;
class CredentialStore;
class LoadingOverlay;
class MessageDialogs;
class SignInPrompt;

// The facilities Pendrel takes from the system, gathered for the services that
// need them. Non-owning: whoever builds the context keeps them alive for as
// long as the context lives. Tests fill it with recording fakes.
struct PlatformServices {
    FilePicker *filePicker = nullptr;
    UrlOpener *urlOpener = nullptr;
    PreferencesStore *preferences = nullptr;
    CredentialStore *credentials = nullptr;
    LoadingOverlay *loadingOverlay = nullptr;
    MessageDialogs *dialogs = nullptr;
    SignInPrompt *signInPrompt = nullptr; // optional: none in headless runs
};
