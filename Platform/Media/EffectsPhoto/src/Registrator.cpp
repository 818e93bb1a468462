// The plug-in's C entry, called by the media core after dlopen.

#include "AlphaEffects.h"
#include "ContourEffects.h"
#include "OpenCvEffects.h"
#include "StillImageReader.h"

#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/ImplPhotoNames.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectAlphaInserter.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectVideoIO.h>
#include <Korvel/Proc/SettingsEffectBlur.h>
#include <Korvel/Proc/SettingsEffectDrawContours.h>
#include <Korvel/Proc/SettingsEffectFindContours.h>
#include <Korvel/Proc/SettingsEffectFloodFill.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectMidEqualizer.h>
#include <Korvel/Proc/SettingsEffectMorphology.h>

#include <type_traits>

// Registers the still-image readers (OpenCV first, then Qt as the DEFAULT implementation) and the
// DEFAULT alpha extractor, alpha inserter and image blender, the OpenCV morphology, blur and
// mid equaliser (DEFAULT) and OpenCV's grab-cut segmentation under "OPENCV_IMPL_S"; the contour
// drawing and search, the flood fill and the alpha extractor under both DEFAULT and "OPENCV_IMPL_S".
extern "C" __attribute__((visibility("default"))) void Registrator(Korvel::Proc::IEffectRegistry* registry)
{
    using namespace Korvel::Proc;
    // Without a registry nothing happens at all: the OpenCV limits stay untouched too, since they
    // are set only after this check.
    if (!registry)
        return;
    // Comes before the first registration, because the picture-size bound has to be in place
    // before OpenCV decodes anything, and once a creator is registered a reader can be made and
    // used.
    Photo::ConfigureOpenCvLimits();
    // An entry is told apart by the settings' class id together with the implementation name, so
    // the same class id can appear again below with another name and another creator.
    registry->RegisterOneInputVideoEffect(SettingsEffectVideoIO::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvImageReader, 0);
    // Qt takes the DEFAULT name for the image reader, so OpenCV's reader has to be asked for by
    // its own name.
    registry->RegisterOneInputVideoEffect(SettingsEffectVideoIO::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateQtImageReader, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectAlphaExtractor::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateAlphaExtractor, 0);
    // Effects that work on two pictures go through RegisterTwoInputVideoEffect; a creator has to
    // be passed to the call that matches the kind of effect it returns.
    registry->RegisterTwoInputVideoEffect(SettingsEffectAlphaInserter::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateAlphaInserter, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectImageBlender::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateImageBlender, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectMorphology::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateMorphology, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectBlur::CLASS_ID, ImplNames::DEFAULT, &Photo::CreateBlur, 0);
    registry->RegisterTwoInputVideoEffect(SettingsEffectMidEqualizer::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateMidEqualizer, 0);
    // Grab-cut gets no DEFAULT entry here, unlike the other effects, so a caller has to name the
    // OpenCV implementation to get it.
    registry->RegisterTwoInputVideoEffect(SettingsEffectGrabCutSegmentation::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvGrabCut, 0);
    // From here on, effects come in two versions with separate creators: callers that name no
    // special implementation use DEFAULT, and those that want OpenCV's use its name. A change to
    // one creator does not reach the other.
    registry->RegisterOneInputVideoEffect(SettingsEffectDrawContours::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateDrawContours, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectDrawContours::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvDrawContours, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectFindContours::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateFindContours, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectFindContours::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvFindContours, 0);
    // The second half of the pair begun with the DEFAULT extractor above; both share the class id
    // and differ in name and creator.
    registry->RegisterOneInputVideoEffect(SettingsEffectAlphaExtractor::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvAlphaExtractor, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectFloodFill::CLASS_ID, ImplNames::DEFAULT,
                                          &Photo::CreateFloodFill, 0);
    registry->RegisterOneInputVideoEffect(SettingsEffectFloodFill::CLASS_ID, ImplPhotoNames::OPENCV,
                                          &Photo::CreateOpenCvFloodFill, 0);
}

// The core finds the entry by its plain C name, which carries no parameter types, so a changed
// signature would still load and then be called wrongly. Comparing the types here turns that into
// a build error.
static_assert(std::is_same_v<decltype(&Registrator), Korvel::Proc::EffectRegistratorFunction>,
              "Registrator must match the signature the media core calls");
