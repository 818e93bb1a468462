#pragma once

#include "Capture/AudioDeviceInfoEx.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <string>

class QAbstractButton;

namespace Korvel::Rv
{
class ButtonWithPopUpList;
}

namespace Korvel::Rv::Module::Capturing::UI
{
// Ties the system-audio toggle, the microphone toggle and the microphone list together: user
// actions become signals, the list follows the devices the caller reports, and the list is
// enabled (and pops up for a choice) when the microphone is switched on. The widgets hold all
// state; a destroyed widget reads as absent. GUI thread.
class AudioViewController : public QObject
{
    Q_OBJECT
public:
    AudioViewController(QAbstractButton* systemAudioButton, QAbstractButton* micButton,
                        Korvel::Rv::ButtonWithPopUpList* micList);
    ~AudioViewController() override;

    void SetDeviceList(const QVector<Korvel::Rv::AudioDeviceInfoEx>& devices, int selectedIndex);
    // Appends the device unless one with the same uid is listed.
    void AddMicrophone(const Korvel::Rv::AudioDeviceInfoEx& device);
    void RemoveMicrophone(const std::string& uid);
    // Index of the first entry with the uid, -1 when none.
    int FindMicrophoneByUid(const std::string& uid) const;
    void EnableSystemAudio(bool on);
    // Switches the microphone on only when a device is listed; `silent` emits nothing.
    void EnableMicAudio(bool enable, bool silent);
    void SetMicDevice(const std::string& uid);
    Korvel::Rv::AudioDeviceInfoEx GetSelectedMicrophone() const;

signals:
    void SystemAudioEnabled(bool enabled);
    void MicAudioEnabled(bool enabled);
    void MicSelected(Korvel::Rv::AudioDeviceInfoEx device);

private:
    int DeviceCount() const;
    void OnMicToggled(bool checked);
    void OnCurrentIndexChanged(int index);

    QPointer<QAbstractButton> m_systemAudioButton;
    QPointer<QAbstractButton> m_micButton;
    QPointer<Korvel::Rv::ButtonWithPopUpList> m_micList;
};
}
