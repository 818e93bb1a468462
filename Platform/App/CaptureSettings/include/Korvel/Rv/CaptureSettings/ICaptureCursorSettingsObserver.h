#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

namespace Korvel::Rv
{
// Told by the capture cursor settings after a setter changed a value, on the setter's thread,
// with the new value.
class ICaptureCursorSettingsObserver
{
public:
    virtual ~ICaptureCursorSettingsObserver() = default;

    virtual void OnCursorEnabledChanged(bool enabled) = 0;
    virtual void OnCursorHighlightEnabledChanged(bool enabled) = 0;
    virtual void OnCursorHighlightColorChanged(const QColor& color) = 0;
    virtual void OnCursorHighlightSizeChanged(int size) = 0;
    virtual void OnClicksHighlightEnabledChanged(bool enabled) = 0;
    virtual void OnLeftClicksHighlightColorChanged(const QColor& color) = 0;
    virtual void OnRightClicksHighlightColorChanged(const QColor& color) = 0;
    virtual void OnUseClickSoundsChanged(bool enabled) = 0;
    virtual void OnCustomClickDownSoundChanged(const QString& path) = 0;
    virtual void OnCustomClickDownSoundListChanged(const QStringList& paths) = 0;
    virtual void OnVolumeClickChanged(int volume) = 0;

protected:
    ICaptureCursorSettingsObserver() = default;
    ICaptureCursorSettingsObserver(const ICaptureCursorSettingsObserver&) = default;
    ICaptureCursorSettingsObserver& operator=(const ICaptureCursorSettingsObserver&) = default;
};
}
