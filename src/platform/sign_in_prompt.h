#pragma once

#include <QUrl>
#include <functional>

// What the user sees while a Google sign-in waits for its answer: the
// sign-in address, which they can copy into any browser (the only way on when
// no browser could be opened), a waiting state, and a way to give up. The UI
// draws it; tests record it.
class SignInPrompt {
public:
    virtual ~SignInPrompt() = default;
    // Replaces any prompt on screen. `browserOpened` says whether the system
    // browser took the address. `onCancel` runs when the user gives up.
    virtual void showWaiting(const QUrl &address, bool browserOpened, std::function<void()> onCancel) = 0;
    // Takes the prompt down (the answer came); does nothing when none shows.
    virtual void close() = 0;
};
