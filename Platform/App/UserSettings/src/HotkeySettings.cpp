/*
 * Stores the global hotkeys, their common on/off switch and one hotkey per fast-capture preset in
 * the application store. The global ones have fixed keys; a preset's key is built from its id,
 * encoded so that it stays a single segment below the preset group. Listing the presets reverses
 * that encoding and reads each hotkey through the same getter that single lookups use. Sequences
 * pass through as plain text and are not checked here for validity or for duplicates.
 */
#include "Korvel/Rv/UserSettings/HotkeySettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/App/SettingsProblemLog.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

#include <QByteArray>

namespace Korvel::Rv
{
namespace
{
const std::string StartStopCaptureKey = "Settings/Hotkey/GlobalHotkeyStartStopCapture";
const std::string PauseResumeCaptureKey = "Settings/Hotkey/GlobalHotkeyPauseResumeCapture";
const std::string TakeScreenshotKey = "Settings/Hotkey/GlobalHotkeyTakeScreenshot";
const std::string StartStopStreamingKey = "Settings/Hotkey/GlobalHotkeyStartStopStreaming";
// The saved hotkey is found by this exact text, so even a change of one letter would make the
// stored value unreachable.
const std::string ShowHideOverlaysKey = "Settings/Hotkey/GlobalHotkeyShowHideOvelays";
const std::string HotkeysEnabledKey = "Settings/Hotkey/HotkeysEnabled";
// A group, not a value: each preset has its own key below it.
const std::string FastPresetGroup = "Settings/Hotkey/FastPreset";

// Used by the getter, the setter and the public default function alike, so a change here reaches
// all three.
const std::string DefaultStartStopCapture = "Ctrl+Shift+F10";
const std::string DefaultPauseResumeCapture = "Ctrl+Shift+F9";
const std::string DefaultTakeScreenshot = "Ctrl+Shift+F8";

// A preset id as one key segment: "%", "/" and "\" would split or escape it, so they are
// percent-encoded; every other character is kept.
std::string EncodePresetId(const std::string& presetId)
{
    std::string segment;
    for (const char character : presetId)
    {
        // "%" must be encoded as well, or two ids could share a key: "x/y" becomes "x%2Fy", while
        // an id that already reads "x%2Fy" becomes "x%252Fy".
        if (character == '%')
            segment += "%25";
        else if (character == '/')
            segment += "%2F";
        else if (character == '\\')
            segment += "%5C";
        else
            segment += character;
    }
    return segment;
}

// Reverses EncodePresetId: "x%252Fy" gives "x%2Fy" again, because decoding runs once and does not
// look at its own result.
std::string DecodePresetId(const std::string& segment)
{
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(segment)).toStdString();
}

std::string FastPresetKey(const std::string& presetId)
{
    // The id "a/b" gives "Settings/Hotkey/FastPreset/a%2Fb". Reading, writing and listing must all
    // use this form to meet at the same key.
    return FastPresetGroup + "/" + EncodePresetId(presetId);
}
}

struct HotkeySettings::Impl : App::SettingsClassCore<IHotkeySettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

HotkeySettings::HotkeySettings(const std::shared_ptr<IApplicationSettingsManager>& store) : m_impl(new Impl(store)) {}

HotkeySettings::~HotkeySettings() = default;

void HotkeySettings::RegisterEventHandler(IHotkeySettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void HotkeySettings::UnregisterEventHandler(IHotkeySettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

std::string HotkeySettings::GetGlobalHotkeyStartStopCapture() const
{
    return m_impl->Read(StartStopCaptureKey, DefaultStartStopCapture);
}

void HotkeySettings::SetGlobalHotkeyStartStopCapture(const std::string& keySequence)
{
    m_impl->Write(StartStopCaptureKey, keySequence, DefaultStartStopCapture,
                  &IHotkeySettingsObserver::OnGlobalHotkeyStartStopCaptureChanged);
}

std::string HotkeySettings::GetGlobalHotkeyPauseResumeCapture() const
{
    return m_impl->Read(PauseResumeCaptureKey, DefaultPauseResumeCapture);
}

void HotkeySettings::SetGlobalHotkeyPauseResumeCapture(const std::string& keySequence)
{
    m_impl->Write(PauseResumeCaptureKey, keySequence, DefaultPauseResumeCapture,
                  &IHotkeySettingsObserver::OnGlobalHotkeyPauseResumeCaptureChanged);
}

std::string HotkeySettings::GetGlobalHotkeyTakeScreenshot() const
{
    return m_impl->Read(TakeScreenshotKey, DefaultTakeScreenshot);
}

void HotkeySettings::SetGlobalHotkeyTakeScreenshot(const std::string& keySequence)
{
    m_impl->Write(TakeScreenshotKey, keySequence, DefaultTakeScreenshot,
                  &IHotkeySettingsObserver::OnGlobalHotkeyTakeScreenshotChanged);
}

std::string HotkeySettings::GetGlobalHotkeyStartStopStreaming() const
{
    // Streaming has no built-in hotkey, so an empty text comes back until one is set; the overlay
    // hotkey works the same way.
    return m_impl->Read(StartStopStreamingKey, std::string());
}

void HotkeySettings::SetGlobalHotkeyStartStopStreaming(const std::string& keySequence)
{
    m_impl->Write(StartStopStreamingKey, keySequence, std::string(),
                  &IHotkeySettingsObserver::OnGlobalHotkeyStartStopStreamingChanged);
}

std::string HotkeySettings::GetGlobalHotkeyShowHideOvelays() const
{
    return m_impl->Read(ShowHideOverlaysKey, std::string());
}

void HotkeySettings::SetGlobalHotkeyShowHideOvelays(const std::string& keySequence)
{
    m_impl->Write(ShowHideOverlaysKey, keySequence, std::string(),
                  &IHotkeySettingsObserver::OnGlobalHotkeyShowHideOverlaysChanged);
}

bool HotkeySettings::HotkeysEnabled() const
{
    // The switch stands apart from the sequences: the getters still return them while it is off,
    // so code that registers hotkeys has to check it as well.
    return m_impl->Read(HotkeysEnabledKey, true);
}

void HotkeySettings::EnableHotkeys(bool enabled)
{
    m_impl->Write(HotkeysEnabledKey, enabled, true, &IHotkeySettingsObserver::OnHotkeyEnableStateChanged);
}

std::string HotkeySettings::GetHotkeyForFastPreset(const std::string& presetId) const
{
    // An unknown preset gives an empty text, the same answer as a preset whose hotkey was set to
    // empty.
    return m_impl->Read(FastPresetKey(presetId), std::string());
}

void HotkeySettings::SetHotkeyForFastPreset(const std::string& presetId, const std::string& keySequence)
{
    // Written silently because this observer method also needs the preset id, so the call is made
    // here. Observers are told only when the write returns true, and they get the value as read
    // back from the store rather than the argument.
    if (m_impl->WriteSilently(FastPresetKey(presetId), keySequence, std::string()))
        m_impl->Observers().PerformAll(&IHotkeySettingsObserver::OnHotkeyForFastPresetChanged, presetId,
                                       GetHotkeyForFastPreset(presetId));
}

std::map<std::string, std::string> HotkeySettings::GetFastPresetHotkeys() const
{
    std::map<std::string, std::string> hotkeys;
    // A store failure must not reach the caller: presets collected before the exception stay in
    // the map, and a failure while fetching the keys leaves it empty.
    try
    {
        for (const std::string& segment : m_impl->Store().GetGroupKeys(FastPresetGroup))
        {
            // A preset's own key has no "/" because EncodePresetId replaces it, so a name with one
            // lies deeper in the group and is no preset.
            if (segment.find('/') != std::string::npos)
                continue;
            const std::string presetId = DecodePresetId(segment);
            // The map is keyed by the decoded id, which callers can pass straight back to
            // GetHotkeyForFastPreset; that call encodes it again.
            hotkeys[presetId] = GetHotkeyForFastPreset(presetId);
        }
    }
    catch (const std::exception& error)
    {
        // Reported against the group, since the failure may come before any single preset is
        // known.
        App::ReportSettingProblemOnce(__PRETTY_FUNCTION__, FastPresetGroup,
                                      std::string("the store failed: ") + error.what());
    }
    return hotkeys;
}

std::string HotkeySettings::GetDefaulGlobalStartStopCaptureHotkey()
{
    // Answers from the constant and not the store, so it stays "Ctrl+Shift+F10" whatever the user
    // has chosen.
    return DefaultStartStopCapture;
}

std::string HotkeySettings::GetDefaulGlobalPauseResumeHotkey()
{
    return DefaultPauseResumeCapture;
}

std::string HotkeySettings::GetDefaulGlobalTakeScreenshotHotkey()
{
    return DefaultTakeScreenshot;
}
}
