/*
 * Turns changes of the three widgets into signals and applies the caller's changes to the same
 * widgets. Every list entry carries its whole device as item data, so lookups and the reported
 * microphone are read from the list itself. Setters act through the widgets' own signals, so a
 * change made in code can be announced just like a click.
 */
#include "Audio/AudioViewController.h"

#include "RvUiWidgets/ButtonWithPopUpList.h"

#include <QAbstractButton>
#include <QSignalBlocker>

namespace Korvel::Rv::Module::Capturing::UI
{
namespace
{
// A variant holding no such device gives a default-constructed one.
Korvel::Rv::AudioDeviceInfoEx DeviceOf(const QVariant& data)
{
    return data.value<Korvel::Rv::AudioDeviceInfoEx>();
}

struct MetaTypeRegistration
{
    MetaTypeRegistration() { qRegisterMetaType<Korvel::Rv::AudioDeviceInfoEx>("Korvel::Rv::AudioDeviceInfoEx"); }
};
}

AudioViewController::AudioViewController(QAbstractButton* systemAudioButton, QAbstractButton* micButton,
                                         Korvel::Rv::ButtonWithPopUpList* micList)
    : m_systemAudioButton(systemAudioButton)
    , m_micButton(micButton)
    , m_micList(micList)
{
    // A function-local static registers the type once, at the first construction, so that queued
    // connections can carry the MicSelected argument.
    static const MetaTypeRegistration registration;
    if (m_systemAudioButton)
        connect(m_systemAudioButton, &QAbstractButton::toggled, this, &AudioViewController::SystemAudioEnabled);
    if (m_micButton)
        connect(m_micButton, &QAbstractButton::toggled, this, &AudioViewController::OnMicToggled);
    if (m_micList)
        connect(m_micList, &Korvel::Rv::ButtonWithPopUpList::CurrentIndexChanged, this,
                &AudioViewController::OnCurrentIndexChanged);
    // Comes after the connections on purpose: a button that was checked emits toggled here, and
    // OnMicToggled then disables the list.
    if (m_micButton)
        m_micButton->setChecked(false);
}

AudioViewController::~AudioViewController() = default;

void AudioViewController::SetDeviceList(const QVector<Korvel::Rv::AudioDeviceInfoEx>& devices, int selectedIndex)
{
    if (!m_micList)
        return;
    m_micList->Clear();
    for (const Korvel::Rv::AudioDeviceInfoEx& device : devices)
        m_micList->AddItem(QString::fromStdString(device.name), QVariant::fromValue(device));
    m_micList->SetCurrentIndex(selectedIndex);
}

void AudioViewController::AddMicrophone(const Korvel::Rv::AudioDeviceInfoEx& device)
{
    // An unknown uid gives -1, so 0, the first entry, already counts as a duplicate.
    if (!m_micList || FindMicrophoneByUid(device.uid) >= 0)
        return;
    m_micList->AddItem(QString::fromStdString(device.name), QVariant::fromValue(device));
}

void AudioViewController::RemoveMicrophone(const std::string& uid)
{
    const int index = FindMicrophoneByUid(uid);
    if (m_micList && index >= 0)
        m_micList->RemoveItem(index);
}

int AudioViewController::FindMicrophoneByUid(const std::string& uid) const
{
    for (int index = 0; index < DeviceCount(); ++index)
    {
        if (DeviceOf(m_micList->ItemData(index)).uid == uid)
            return index;
    }
    return -1;
}

void AudioViewController::EnableSystemAudio(bool on)
{
    if (m_systemAudioButton)
        m_systemAudioButton->setChecked(on);
}

void AudioViewController::EnableMicAudio(bool enable, bool silent)
{
    // Blocking a null object does nothing. When silent, OnMicToggled does not run either, which is
    // why the list is enabled or disabled directly below.
    const QSignalBlocker blocker(silent ? m_micButton.data() : nullptr);
    // Asking for the microphone with an empty list switches it off.
    const bool on = enable && DeviceCount() > 0;
    if (m_micButton)
        m_micButton->setChecked(on);
    if (m_micList)
        m_micList->setEnabled(on);
}

void AudioViewController::SetMicDevice(const std::string& uid)
{
    const int index = FindMicrophoneByUid(uid);
    if (m_micList && index >= 0)
        m_micList->SetCurrentIndex(index);
}

Korvel::Rv::AudioDeviceInfoEx AudioViewController::GetSelectedMicrophone() const
{
    if (!m_micList || m_micList->CurrentIndex() < 0)
        return {};
    return DeviceOf(m_micList->ItemData(m_micList->CurrentIndex()));
}

int AudioViewController::DeviceCount() const
{
    return m_micList ? m_micList->Count() : 0;
}

void AudioViewController::OnMicToggled(bool checked)
{
    // A count above 0 implies that the list exists, so isVisible is reached only with a valid
    // pointer.
    const bool listEnabled = checked && DeviceCount() > 0 && m_micList->isVisible();
    if (m_micList)
        m_micList->setEnabled(listEnabled);
    emit MicAudioEnabled(checked);
    // One device leaves nothing to choose, so the popup needs two. The count is read again because
    // a listener of the signal above may have changed the list.
    if (listEnabled && DeviceCount() >= 2)
        m_micList->ShowPopup();
}

void AudioViewController::OnCurrentIndexChanged(int index)
{
    // A negative index means no selection and is announced as an empty device.
    if (index < 0 || !m_micList)
        emit MicSelected(Korvel::Rv::AudioDeviceInfoEx());
    else
        emit MicSelected(DeviceOf(m_micList->ItemData(index)));
}
}
