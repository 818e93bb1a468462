// The plug-in's C entry, called by the media core after dlopen.

#include "AlphaEffects.h"
#include "StillImageReader.h"

#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>

#include <type_traits>

// Registers the still-image readers (OpenCV first, then Qt as the DEFAULT implementation) and the
// DEFAULT alpha extractor, alpha inserter and image blender.
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::Proc::IEffectRegistry* registry)
{
    using namespace Korvel::Proc;
    if (!registry)
        return;
    Photo::ConfigureOpenCvLimits();
    registry->RegisterOneInputVideoEffect(SettingsEffectVideoIO::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvImageReader, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectVideoIO::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateQtImageReader, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectAlphaExtractor::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateAlphaExtractor, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectAlphaInserter::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateAlphaInserter, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectImageBlender::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateImageBlender, 0);
}

static_assert(std::is_same_v<decltype(&Registrator), Korvel::Proc::EffectRegistratorFunction>,
              "Registrator must match the signature the media core calls");
