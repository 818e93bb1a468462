#pragma once

#include <memory>

namespace Korvel::Rv::CapturePreset
{
class IStorage;
}

namespace Korvel::Rv::Extension
{
class IExtension;
}

namespace Korvel::Rv::Module
{
class ActivationContext;
class IHandler;
class IModuleRunner;

// A user-facing module. The module runner creates it by the type name of the module's own
// interface, configures it once and switches it on and off; a module never calls another one.
class IModule
{
public:
    virtual ~IModule();

    virtual void SetRunner(IModuleRunner* runner) = 0;
    // The runner passes every handler; the module keeps the one of its own kind.
    virtual void SetHandler(IHandler* handler) = 0;
    virtual void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) = 0;
    virtual bool IsActivated() const = 0;
    virtual void Activate() = 0;
    virtual void Activate(const ActivationContext& context) = 0;
    virtual void Deactivate() = 0;
    virtual bool CanBeDeactivated() const = 0;
    virtual void RegisterCapturePresets(CapturePreset::IStorage& storage) = 0;
    virtual void PublishPresetStorage(const CapturePreset::IStorage& storage) = 0;
    virtual bool CanQuit() const = 0;
};
}
