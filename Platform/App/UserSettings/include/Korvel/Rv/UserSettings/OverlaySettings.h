/*
 * Reads and switches the visibility of the capture overlays through the application store given at
 * construction; no observer is offered, so callers must ask again.
 */
#pragma once

#include "Korvel/PropagateConstPtr.h"

#include <memory>

namespace Korvel::Rv
{
class IApplicationSettingsManager;

// Whether the capture overlays are shown.
class OverlaySettings
{
public:
    explicit OverlaySettings(const std::shared_ptr<IApplicationSettingsManager>& store);
    virtual ~OverlaySettings();

    virtual bool IsOverlaysVisible() const;
    virtual void SetOverlaysVisible(bool visible);

private:
    struct Impl;
    PropagateConstPtr<Impl, UniquePtr> m_impl;
};
}
