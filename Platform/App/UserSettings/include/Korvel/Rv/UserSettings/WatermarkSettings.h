#pragma once

#include "Korvel/Core/EventPublisher.h"
#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/UserSettings/IWatermarkSettingsObserver.h"

#include <QString>

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// The watermark image put over recordings: whether it shows, its file, size (percent of the
// frame; set as a whole number, read as floating point) and corner.
class WatermarkSettings : public Core::EventPublisher<IWatermarkSettingsObserver>
{
public:
    explicit WatermarkSettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    ~WatermarkSettings() override;

    void RegisterEventHandler(IWatermarkSettingsObserver* observer) override;
    void UnregisterEventHandler(IWatermarkSettingsObserver* observer) override;

    virtual bool IsWatermarkVisible() const;
    virtual void SetWatermarkVisible(bool visible);
    virtual QString GetWatermarkPath() const;
    virtual void SetWatermarkPath(const QString& path);
    virtual double GetWatermarkSize() const;
    virtual void SetWatermarkSize(int size);
    virtual PIPPosition GetWatermarkPosition() const;
    virtual void SetWatermarkPosition(PIPPosition position);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
