// The plug-in's C entry, called by the media core after dlopen.

#include "BlendPalette.h"
#include "EmptyEffect.h"
#include "GrabCut.h"
#include "GridGraph.h"
#include "RemoveBackground.h"
#include "ShapeMask.h"

#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/ImplNames.h>

#include <type_traits>

// Ties the class id of each effect's settings to the Create function that builds the effect, under
// the KORVEL implementation name. The register call has to match the number of inputs the effect
// takes: one, two or variable. C linkage and default visibility keep the symbol's plain name
// exported, so that a lookup by name after dlopen finds it.
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::Proc::IEffectRegistry* registry)
{
    using namespace Korvel::Proc;
    registry->RegisterOneInputVideoEffect(SettingsEffectEmpty::CLASS_ID, ImplNames::KORVEL, &EmptyEffect::Create, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectBlendPalette::CLASS_ID, ImplNames::KORVEL, &BlendPalette::Create, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectGrabCut::CLASS_ID, ImplNames::KORVEL, &GrabCut::Create, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectGrabCutSegmentation::CLASS_ID, ImplNames::KORVEL,
                                          &GridGraph::Create, 0);
    registry->RegisterVarInputVideoEffect(SettingsEffectRemoveBackground::CLASS_ID, ImplNames::KORVEL,
                                          &RemoveBackground::Create, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectShapeMask::CLASS_ID, ImplNames::KORVEL, &ShapeMask::Create, 0);
}

// A symbol looked up by name carries no type, so a changed signature would otherwise show up only
// when the call goes wrong at run time.
static_assert(std::is_same_v<decltype(&Registrator), Korvel::Proc::EffectRegistratorFunction>,
              "Registrator must match the signature the media core calls");
