#pragma once

#include "Korvel/Rv/Module/IModule.h"

#include <list>
#include <memory>

namespace Korvel::Rv::Module
{
// Base of every module: keeps the runner, the attached extensions and the activation flag,
// and turns Activate and Deactivate into the hooks DoActivate and DoDeactivate followed by
// setting or clearing the flag; each is skipped when the module is in that state already
// (IsActivated). SetHandler is left to SpecificHandler (or to the module).
class AbstractModule : public virtual IModule
{
public:
    ~AbstractModule() override;

    void SetRunner(IModuleRunner* runner) override;
    void AttachExtension(const std::shared_ptr<Extension::IExtension>& extension) override;
    bool IsActivated() const override;
    void Activate() override;
    void Activate(const ActivationContext& context) override;
    void Deactivate() override;
    bool CanBeDeactivated() const override;
    void RegisterCapturePresets(CapturePreset::IStorage& storage) override;
    void PublishPresetStorage(const CapturePreset::IStorage& storage) override;
    bool CanQuit() const override;

protected:
    AbstractModule();

    virtual void DoActivate() = 0;
    // The start-up activation; by default the ordinary one.
    virtual void DoActivate(const ActivationContext& context);
    virtual void DoDeactivate() = 0;

    IModuleRunner* GetRunner() const;
    const std::list<std::shared_ptr<Extension::IExtension>>& GetExtensions() const;

private:
    IModuleRunner* m_runner = nullptr;
    std::list<std::shared_ptr<Extension::IExtension>> m_extensions;
    bool m_activated = false;
};
}
