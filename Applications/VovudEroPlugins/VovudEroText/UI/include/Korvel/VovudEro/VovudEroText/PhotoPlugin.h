#pragma once

#include <Korvel/VovudEro/IPaintToolsRegistrator.h>
#include <Korvel/VovudEro/IPhotoPlugin.h>

#include <memory>

namespace Korvel::VovudEro::VovudEroText
{
// The text plug-in as a photo-editor host sees it: the text tool with its settings panel.
class PhotoPlugin : public virtual IPhotoPlugin
{
    KORVEL_REFCOUNT_IMPL

public:
    // Registers the text paint tool (cached) and returns the plug-in. A second call in one process
    // throws the registry's duplicate-name std::logic_error and creates nothing.
    static IPhotoPlugin::Ptr Create(std::weak_ptr<IPaintToolsRegistrator> registrator,
                                    std::weak_ptr<IPaintTool> paintTool);

    explicit PhotoPlugin(std::weak_ptr<IPaintTool> paintTool);
    ~PhotoPlugin() override;
};
}
