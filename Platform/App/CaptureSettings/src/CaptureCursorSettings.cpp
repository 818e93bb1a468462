#include "Korvel/Rv/CaptureSettings/CaptureCursorSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string CursorEnabledKey = "Settings/CaptureCursor/CursorEnabled";
const std::string CursorHighlightEnabledKey = "Settings/CaptureCursor/CursorHighlightEnabled";
const std::string CursorHighlightColorKey = "Settings/CaptureCursor/CursorHighlightColor";
const std::string CursorHighlightSizeKey = "Settings/CaptureCursor/CursorHighlightSize";
const std::string ClicksHighlightEnabledKey = "Settings/CaptureCursor/ClicksHighlightEnabled";
const std::string LeftClicksHighlightColorKey = "Settings/CaptureCursor/LeftClicksHighlightColor";
const std::string RightClicksHighlightColorKey = "Settings/CaptureCursor/RightClicksHighlightColor";
const std::string UseClickSoundsKey = "Settings/CaptureCursor/UseClickSounds";
const std::string CustomClickDownSoundKey = "Settings/CaptureCursor/CustomClickDownSound";
const std::string CustomClickDownSoundListKey = "Settings/CaptureCursor/CustomClickDownSoundList";
const std::string VolumeClickKey = "Settings/CaptureCursor/VolumeClick";

constexpr bool DefaultCursorEnabled = true;
constexpr bool DefaultCursorHighlightEnabled = false;
constexpr int DefaultCursorHighlightSize = 30;
constexpr bool DefaultClicksHighlightEnabled = false;
constexpr bool DefaultUseClickSounds = false;
constexpr int DefaultVolumeClick = 100;

QColor DefaultCursorHighlightColor()
{
    return QColor(QStringLiteral("#99FFD60A"));
}

QColor DefaultLeftClicksHighlightColor()
{
    return QColor(QStringLiteral("#CCFF3B30"));
}

QColor DefaultRightClicksHighlightColor()
{
    return QColor(QStringLiteral("#CC0A84FF"));
}

int ClampHighlightSize(int size)
{
    return App::ClampSetting(size, CaptureCursorSettings::MIN_CURSOR_HIGHLIGHT_SIZE,
                             CaptureCursorSettings::MAX_CURSOR_HIGHLIGHT_SIZE, DefaultCursorHighlightSize);
}

int ClampVolumeClick(int volume)
{
    return App::ClampSetting(volume, CaptureCursorSettings::MIN_VOLUME_CLICK, CaptureCursorSettings::MAX_VOLUME_CLICK,
                             DefaultVolumeClick);
}
}

struct CaptureCursorSettings::Impl : App::SettingsClassCore<ICaptureCursorSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureCursorSettings::CaptureCursorSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
}

CaptureCursorSettings::~CaptureCursorSettings() = default;

void CaptureCursorSettings::RegisterEventHandler(ICaptureCursorSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureCursorSettings::UnregisterEventHandler(ICaptureCursorSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

bool CaptureCursorSettings::IsCursorEnabled() const
{
    return m_impl->Read(CursorEnabledKey, DefaultCursorEnabled);
}

void CaptureCursorSettings::SetCursorEnabled(bool enabled)
{
    if (m_impl->Write(CursorEnabledKey, enabled, DefaultCursorEnabled,
                      &ICaptureCursorSettingsObserver::OnCursorEnabledChanged))
        Q_EMIT CursorEnabledChanged(IsCursorEnabled());
}

bool CaptureCursorSettings::IsCursorHighlightEnabled() const
{
    return m_impl->Read(CursorHighlightEnabledKey, DefaultCursorHighlightEnabled);
}

void CaptureCursorSettings::SetCursorHighlightEnabled(bool enabled)
{
    if (m_impl->Write(CursorHighlightEnabledKey, enabled, DefaultCursorHighlightEnabled,
                      &ICaptureCursorSettingsObserver::OnCursorHighlightEnabledChanged))
        Q_EMIT CursorHighlightEnabledChanged(IsCursorHighlightEnabled());
}

QColor CaptureCursorSettings::GetCursorHighlightColor() const
{
    return m_impl->Read(CursorHighlightColorKey, DefaultCursorHighlightColor());
}

void CaptureCursorSettings::SetCursorHighlightColor(const QColor& color)
{
    m_impl->Write(CursorHighlightColorKey, color, DefaultCursorHighlightColor(),
                  &ICaptureCursorSettingsObserver::OnCursorHighlightColorChanged);
}

int CaptureCursorSettings::GetCursorHighlightSize() const
{
    return ClampHighlightSize(m_impl->Read(CursorHighlightSizeKey, DefaultCursorHighlightSize));
}

void CaptureCursorSettings::SetCursorHighlightSize(int size)
{
    m_impl->Write(CursorHighlightSizeKey, ClampHighlightSize(size), DefaultCursorHighlightSize,
                  &ICaptureCursorSettingsObserver::OnCursorHighlightSizeChanged);
}

bool CaptureCursorSettings::IsClicksHighlightEnabled() const
{
    return m_impl->Read(ClicksHighlightEnabledKey, DefaultClicksHighlightEnabled);
}

void CaptureCursorSettings::SetClicksHighlightEnabled(bool enabled)
{
    if (m_impl->Write(ClicksHighlightEnabledKey, enabled, DefaultClicksHighlightEnabled,
                      &ICaptureCursorSettingsObserver::OnClicksHighlightEnabledChanged))
        Q_EMIT ClicksHighlightEnabledChanged(IsClicksHighlightEnabled());
}

QColor CaptureCursorSettings::GetLeftClicksHighlightColor() const
{
    return m_impl->Read(LeftClicksHighlightColorKey, DefaultLeftClicksHighlightColor());
}

void CaptureCursorSettings::SetLeftClicksHighlightColor(const QColor& color)
{
    m_impl->Write(LeftClicksHighlightColorKey, color, DefaultLeftClicksHighlightColor(),
                  &ICaptureCursorSettingsObserver::OnLeftClicksHighlightColorChanged);
}

QColor CaptureCursorSettings::GetRightClicksHighlightColor() const
{
    return m_impl->Read(RightClicksHighlightColorKey, DefaultRightClicksHighlightColor());
}

void CaptureCursorSettings::SetRightClicksHighlightColor(const QColor& color)
{
    m_impl->Write(RightClicksHighlightColorKey, color, DefaultRightClicksHighlightColor(),
                  &ICaptureCursorSettingsObserver::OnRightClicksHighlightColorChanged);
}

bool CaptureCursorSettings::IsUseClickSoundsEnabled() const
{
    return m_impl->Read(UseClickSoundsKey, DefaultUseClickSounds);
}

void CaptureCursorSettings::SetUseClickSounds(bool enabled)
{
    if (m_impl->Write(UseClickSoundsKey, enabled, DefaultUseClickSounds,
                      &ICaptureCursorSettingsObserver::OnUseClickSoundsChanged))
        Q_EMIT UseClickSoundsChanged(IsUseClickSoundsEnabled());
}

QString CaptureCursorSettings::GetCustomClickDownSound() const
{
    return m_impl->Read(CustomClickDownSoundKey, QString());
}

void CaptureCursorSettings::SetCustomClickDownSound(const QString& path)
{
    m_impl->Write(CustomClickDownSoundKey, path, QString(),
                  &ICaptureCursorSettingsObserver::OnCustomClickDownSoundChanged);
}

QStringList CaptureCursorSettings::GetCustomClickDownSoundList() const
{
    return m_impl->Read(CustomClickDownSoundListKey, QStringList());
}

void CaptureCursorSettings::SetCustomClickDownSoundList(const QStringList& paths)
{
    m_impl->Write(CustomClickDownSoundListKey, paths, QStringList(),
                  &ICaptureCursorSettingsObserver::OnCustomClickDownSoundListChanged);
}

int CaptureCursorSettings::GetVolumeClick() const
{
    return ClampVolumeClick(m_impl->Read(VolumeClickKey, DefaultVolumeClick));
}

void CaptureCursorSettings::SetVolumeClick(int volume)
{
    m_impl->Write(VolumeClickKey, ClampVolumeClick(volume), DefaultVolumeClick,
                  &ICaptureCursorSettingsObserver::OnVolumeClickChanged);
}

void CaptureCursorSettings::ResetCursorEffectsSettingsToDefaults()
{
    SetCursorEnabled(DefaultCursorEnabled);
    SetCursorHighlightEnabled(DefaultCursorHighlightEnabled);
    SetCursorHighlightColor(DefaultCursorHighlightColor());
    SetCursorHighlightSize(DefaultCursorHighlightSize);
    SetClicksHighlightEnabled(DefaultClicksHighlightEnabled);
    SetLeftClicksHighlightColor(DefaultLeftClicksHighlightColor());
    SetRightClicksHighlightColor(DefaultRightClicksHighlightColor());
    SetUseClickSounds(DefaultUseClickSounds);
    SetCustomClickDownSound(QString());
    SetVolumeClick(DefaultVolumeClick);
}
}
