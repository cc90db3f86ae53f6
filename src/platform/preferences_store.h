#pragma once

#include <QString>
#include <optional>

// The plain key-value preferences store. Earlier releases kept sign-in
// tokens here; they are only read once to move them to the credential store.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual std::optional<QString> value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
};
