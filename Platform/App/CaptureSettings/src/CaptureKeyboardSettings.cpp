#include "Korvel/Rv/CaptureSettings/CaptureKeyboardSettings.h"

#include "Korvel/App/SettingsClassCore.h"
#include "Korvel/Rv/IApplicationSettingsManager.h"

namespace Korvel::Rv
{
namespace
{
const std::string TypeRecordKeystrokesKey = "Settings/CaptureKeyboard/TypeRecordKeystrokes";
}

struct CaptureKeyboardSettings::Impl : App::SettingsClassCore<ICaptureKeyboardSettingsObserver>
{
    using SettingsClassCore::SettingsClassCore;
};

CaptureKeyboardSettings::CaptureKeyboardSettings(const std::shared_ptr<IApplicationSettingsManager>& store)
    : m_impl(new Impl(store))
{
    qRegisterMetaType<TypeRecordKeystrokes>("Korvel::Rv::TypeRecordKeystrokes");
}

CaptureKeyboardSettings::~CaptureKeyboardSettings() = default;

void CaptureKeyboardSettings::RegisterEventHandler(ICaptureKeyboardSettingsObserver* observer)
{
    m_impl->Observers().RegisterEventHandler(observer);
}

void CaptureKeyboardSettings::UnregisterEventHandler(ICaptureKeyboardSettingsObserver* observer)
{
    m_impl->Observers().UnregisterEventHandler(observer);
}

TypeRecordKeystrokes CaptureKeyboardSettings::GetTypeRecordKeystrokes() const
{
    return m_impl->Read(TypeRecordKeystrokesKey, RecordKeystrokesNone);
}

void CaptureKeyboardSettings::SetTypeRecordKeystrokes(TypeRecordKeystrokes type)
{
    if (m_impl->Write(TypeRecordKeystrokesKey, type, RecordKeystrokesNone,
                      &ICaptureKeyboardSettingsObserver::OnRecordKeystrokesTypeChanged))
        Q_EMIT TypeRecordKeystrokesChanged(GetTypeRecordKeystrokes());
}
}
