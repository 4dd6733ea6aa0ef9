#pragma once

#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

// Changes environment variables for as long as it lives, then puts back each as it was (set to
// its old value, or unset), even when a check fails on the way.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char *name, const QByteArray &value) { set(name, value); }
    ScopedEnvironment(ScopedEnvironment &&other) noexcept
        : m_saved(std::exchange(other.m_saved, {}))
    {
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(ScopedEnvironment &&) = delete;

    ~ScopedEnvironment()
    {
        // Latest first, so that a variable changed twice ends as it was before the first change.
        for (auto saved = m_saved.crbegin(); saved != m_saved.crend(); ++saved) {
            if (saved->value)
                qputenv(saved->name.constData(), *saved->value);
            else
                qunsetenv(saved->name.constData());
        }
    }

    void set(const char *name, const QByteArray &value)
    {
        save(name);
        qputenv(name, value);
    }

    void unset(const char *name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    struct Saved
    {
        QByteArray name;
        std::optional<QByteArray> value;
    };

    void save(const char *name)
    {
        m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }

    QList<Saved> m_saved;
};
