#pragma once

#include <QString>
#include <QStringList>

// The per-user settings store: text values by section and key. Names match without regard to
// letter case and keep the spelling they were first written with; a missing key reads as empty.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;

    virtual QString value(const QString &section, const QString &key) const = 0;
    // Writes and saves at once. Returns false when the change could not be saved; the value is
    // still in effect for this run and errorString() says why.
    virtual bool setValue(const QString &section, const QString &key, const QString &value) = 0;
    virtual bool remove(const QString &section, const QString &key) = 0;
    virtual bool removeSection(const QString &section) = 0;
    // Key names of a section in the order they were first written.
    virtual QStringList keys(const QString &section) const = 0;

    // Empty while all is well; otherwise a sentence for the player (read or save failure).
    virtual QString errorString() const = 0;

    // Changes made between holdSaves() and saveHeld() are written in one save, so the file holds
    // all of them or none: a kill or a full disk cannot leave half of a change of several keys.
    // Holds nest; the outermost saveHeld() saves and returns false, with errorString(), on failure.
    // A store that saves nothing to a file needs neither.
    virtual void holdSaves() {}
    virtual bool saveHeld() { return true; }
};

// Holds a store's saves while it lives; commit() saves them and says whether that worked. Left
// without commit() (an early return), it still saves what was changed.
class SettingsBatch
{
public:
    explicit SettingsBatch(SettingsStore &store) : m_store(store) { m_store.holdSaves(); }
    ~SettingsBatch()
    {
        if (!m_done)
            m_store.saveHeld();
    }
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

    bool commit()
    {
        if (m_done)
            return true;
        m_done = true;
        return m_store.saveHeld();
    }

private:
    SettingsStore &m_store;
    bool m_done = false;
};
