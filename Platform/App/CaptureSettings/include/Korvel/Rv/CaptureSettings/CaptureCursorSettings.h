#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureCursorSettingsObserver.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Cursor and click effects of recordings. Besides its observers it emits a Qt signal for four of
// its switches when they change. Never give it a Qt parent: it is owned through shared pointers.
class CaptureCursorSettings : public QObject, public Core::EventPublisher<ICaptureCursorSettingsObserver>
{
    Q_OBJECT

public:
    // Limits of the highlight diameter in points and of the click volume in percent.
    static constexpr int MIN_CURSOR_HIGHLIGHT_SIZE = 6;
    static constexpr int MAX_CURSOR_HIGHLIGHT_SIZE = 80;
    static constexpr int MIN_VOLUME_CLICK = 0;
    static constexpr int MAX_VOLUME_CLICK = 200;

    explicit CaptureCursorSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureCursorSettings() override;

    void RegisterEventHandler(ICaptureCursorSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureCursorSettingsObserver* observer) override;

    virtual bool IsCursorEnabled() const;
    virtual void SetCursorEnabled(bool enabled);
    virtual bool IsCursorHighlightEnabled() const;
    virtual void SetCursorHighlightEnabled(bool enabled);
    virtual QColor GetCursorHighlightColor() const;
    virtual void SetCursorHighlightColor(const QColor& color);
    virtual int GetCursorHighlightSize() const;
    virtual void SetCursorHighlightSize(int size);
    virtual bool IsClicksHighlightEnabled() const;
    virtual void SetClicksHighlightEnabled(bool enabled);
    virtual QColor GetLeftClicksHighlightColor() const;
    virtual void SetLeftClicksHighlightColor(const QColor& color);
    virtual QColor GetRightClicksHighlightColor() const;
    virtual void SetRightClicksHighlightColor(const QColor& color);
    virtual bool IsUseClickSoundsEnabled() const;
    virtual void SetUseClickSounds(bool enabled);
    // Path of the click-down sound; empty for the built-in one.
    virtual QString GetCustomClickDownSound() const;
    virtual void SetCustomClickDownSound(const QString& path);
    // The sound files the user added.
    virtual QStringList GetCustomClickDownSoundList() const;
    virtual void SetCustomClickDownSoundList(const QStringList& paths);
    virtual int GetVolumeClick() const;
    virtual void SetVolumeClick(int volume);

    // Writes the defaults of every setting above except the sound list, which keeps the user's
    // files; observers and signals hear of each value that changed.
    virtual void ResetCursorEffectsSettingsToDefaults();

Q_SIGNALS:
    void CursorEnabledChanged(bool enabled);
    void CursorHighlightEnabledChanged(bool enabled);
    void ClicksHighlightEnabledChanged(bool enabled);
    void UseClickSoundsChanged(bool enabled);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
