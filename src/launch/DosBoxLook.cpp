/*
 * Reads and writes the DOSBox display choices in the store's DOSBox section and turns them into
 * the display part of a game run request. load gives a default for every key that is missing or
 * unusable. save compares the store with load first, so an unchanged store is not written at all.
 * display passes the window scale, desktop scale and free screen area to DosBoxDialect to get the
 * window size.
 */
#include "launch/DosBoxLook.h"

#include "core/SettingsKeys.h"
#include "platform/DosBoxDialect.h"
#include "platform/SettingsStore.h"

namespace {

using namespace SettingsKeys;

bool yesNo(const SettingsStore &store, const QString &key, bool fallback)
{
    // Surrounding spaces and letter case do not matter; any other text, an empty value included,
    // gives the fallback.
    const QString value = store.value(DosBoxSection, key).trimmed();
    if (value.compare(Yes, Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(No, Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

std::optional<int> numberIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // A number outside low..high is treated like text that is not a number: both give nullopt, so
    // the caller's default applies. Example: with 1..6, "7" and "x" both give nullopt.
    return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

QString word(bool value)
{
    return value ? Yes : No;
}

} // namespace

DosBoxLook DosBoxLook::load(const SettingsStore &store)
{
    DosBoxLook look;
    look.ownSettings = yesNo(store, OwnSettings, false);
    look.fullScreen = yesNo(store, FullScreen, false);
    look.aspect = yesNo(store, Aspect, true);
    look.windowScale = numberIn(store.value(DosBoxSection, WindowScale), MinScale, MaxScale).value_or(DefaultScale);
    // Cycles that are unreadable or out of range fall back to 0, the value save writes as the
    // CyclesMax word.
    look.cycles = numberIn(store.value(DosBoxSection, Cycles), MinCycles, MaxCycles).value_or(0);
    return look;
}

bool DosBoxLook::save(SettingsStore &store) const
{
    // A store that reads as these choices already (missing keys read as their defaults) stays as it is.
    if (load(store) == *this)
        return true;
    // A cycles value of 0 is written as the CyclesMax word rather than as a number.
    const QString cyclesText = cycles > 0 ? QString::number(cycles) : CyclesMax;
    const std::pair<QString, QString> values[] = {
        {OwnSettings, word(ownSettings)}, {FullScreen, word(fullScreen)}, {WindowScale, QString::number(windowScale)},
        {Aspect, word(aspect)},           {Cycles, cyclesText},
    };
    SettingsBatch batch(store);
    bool saved = true;
    for (const auto &[key, value] : values)
        if (store.value(DosBoxSection, key) != value)
            saved = store.setValue(DosBoxSection, key, value) && saved;
    // The batch is committed even after a failed write; the result is false if either the commit
    // or any write failed.
    return batch.commit() && saved;
}

std::optional<GameRunner::Request::Display> DosBoxLook::display(qreal desktopScale, QSize available) const
{
    if (ownSettings)
        return std::nullopt;
    GameRunner::Request::Display d;
    d.fullScreen = fullScreen;
    d.aspect = aspect;
    d.cycles = cycles;
    d.window = DosBoxDialect::windowSize(windowScale, desktopScale, aspect, available);
    return d;
}
