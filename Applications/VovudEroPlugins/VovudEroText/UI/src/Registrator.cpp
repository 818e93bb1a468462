/*
 * Gives the registry, which must not be null, the text plug-in's name and creating function
 * through an exported symbol with C linkage.
 */
#include <Korvel/VovudEro/VovudEroText/PhotoPlugin.h>

#include <Korvel/VovudEro/IPhotoPluginRegistry.h>
#include <Korvel/VovudEro/PluginNames.h>

// The plug-in's entry for a photo-editor host.
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::VovudEro::IPhotoPluginRegistry* registry)
{
    registry->RegisterPlugin(Korvel::VovudEro::PluginNames::TEXT,
                             &Korvel::VovudEro::VovudEroText::PhotoPlugin::Create);
}
