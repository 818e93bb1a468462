/*
 * Declares the audio settings of recordings as an object built on a settings store and followed by
 * registered observers. Values are read and changed through pairs of virtual methods, which a
 * derived class can override, while the data stays behind a private implementation.
 */
#pragma once

#include "Korvel/AudIO/AudioQuality.h"
#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureAudioSettingsObserver.h"

#include <QStringList>

#include <memory>

namespace Korvel::Rv
{
// A forward declaration is enough, since the header only names a shared pointer to the store.
class IApplicationSettingsManager;

// Audio of recordings: quality, microphones and system sound with their volumes, and whether the
// permission prompts are still due. Volumes are gains (1.0 = unchanged) limited to [0, 2].
class CaptureAudioSettings : public Core::EventPublisher<ICaptureAudioSettingsObserver>
{
public:
    explicit CaptureAudioSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    // Declared without a body because Impl is incomplete here, and destroying it needs the full
    // type.
    ~CaptureAudioSettings() override;

    void RegisterEventHandler(ICaptureAudioSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureAudioSettingsObserver* observer) override;

    virtual AudIO::AudioQuality GetAudioQuality() const;
    virtual void SetAudioQuality(AudIO::AudioQuality quality);
    virtual bool IsMicrophoneEnabled() const;
    // A switch separate from the list of uids, so code that changes one has to consider the other
    // as well.
    virtual void SetMicrophoneEnabled(bool enabled);
    // Empty: the default input device.
    virtual QStringList GetMicrophoneUids() const;
    virtual void SetMicrophoneUids(const QStringList& uids);
    virtual double GetMicrophoneVolume() const;
    virtual void SetMicrophoneVolume(double volume);
    virtual bool IsSystemAudioEnabled() const;
    virtual void SetSystemAudioEnabled(bool enabled);
    virtual double GetSystemVolume() const;
    virtual void SetSystemVolume(double volume);
    // Not notified.
    virtual bool MicrophonePermissionMustBeRequested() const;
    virtual void SetMicrophonePermissionMustBeRequested(bool mustBeRequested);
    virtual bool SystemAudioPermissionMustBeRequested() const;
    virtual void SetSystemAudioPermissionMustBeRequested(bool mustBeRequested);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
