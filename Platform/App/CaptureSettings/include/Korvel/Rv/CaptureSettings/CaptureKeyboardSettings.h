#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/CaptureSettings/ICaptureKeyboardSettingsObserver.h"

#include <QObject>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Keystroke captions of recordings. The mode is stored as given, also outside the known values.
// Never give it a Qt parent: it is owned through shared pointers.
class CaptureKeyboardSettings : public QObject, public Core::EventPublisher<ICaptureKeyboardSettingsObserver>
{
    Q_OBJECT

public:
    explicit CaptureKeyboardSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~CaptureKeyboardSettings() override;

    void RegisterEventHandler(ICaptureKeyboardSettingsObserver* observer) override;
    void UnregisterEventHandler(ICaptureKeyboardSettingsObserver* observer) override;

    virtual TypeRecordKeystrokes GetTypeRecordKeystrokes() const;
    virtual void SetTypeRecordKeystrokes(TypeRecordKeystrokes type);

Q_SIGNALS:
    void TypeRecordKeystrokesChanged(Korvel::Rv::TypeRecordKeystrokes type);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
