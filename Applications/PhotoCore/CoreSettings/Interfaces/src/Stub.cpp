// The registries that recreate effect and painter settings from their class ids, and the name
// constants of the settings model.

#include <Korvel/PhotoCore/BlenderInitializer.h>
#include <Korvel/PhotoCore/CutSettings.h>
#include <Korvel/PhotoCore/EffectsPackageWithBrushSettings.h>
#include <Korvel/PhotoCore/FrameGeometrySettings.h>
#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ReflectedEffectSettings.h>
#include <Korvel/PhotoCore/SettingsBrush.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoCore/SettingsPainterBrush.h>
#include <Korvel/PhotoCore/SettingsPainterEffectBlender.h>
#include <Korvel/PhotoCore/SettingsPainterEffectsPackage.h>
#include <Korvel/PhotoCore/SettingsPainterRemoveBackground.h>
#include <Korvel/PhotoCore/SettingsPainterSelection.h>
#include <Korvel/PhotoCore/TileSettings.h>

#include <functional>
#include <map>

namespace Korvel::PhotoCore
{
// These strings name entries in serialised settings. A list element holds its effect under EFFECT,
// the nested helper settings lie under HELPER_SETTINGS, and the implementation name under
// IMPL_NAME. Changing a value cuts the link to data already written with it: a list element
// without "keyEffectItem", for example, ends the read with a PhotoCoreException.
const std::string IEffectSettings::EFFECTS = "keyEffectsCollection";
const std::string IEffectSettings::EFFECT = "keyEffectItem";
const std::string IEffectSettings::HELPER_SETTINGS = "tagEffectSettingsHelper";
const std::string IEffectSettings::IMPL_NAME = "implName";

// These ids serve as keys of the effect table below, so the text itself, not the C++ class name,
// decides what is created. It has to stay stable for as long as stored ids are to be recognised.
const std::string EffectSettingsSimple::CLASS_ID = "effectSettingsSimple";
const std::string CutSettingsStub::CLASS_ID = "effectSettingsCutStub";
const std::string TileSettingsStub::CLASS_ID = "effectSettingsTileStub";
// The text differs from both class names involved: looking up "EffectsPackageOneInputWithBrush"
// yields an EffectsPackageWithBrushSettings, whose processing settings are a
// SettingsEffectMaskBlender.
const std::string SettingsEffectMaskBlender::CLASS_ID = "EffectsPackageOneInputWithBrush";
const std::string SettingsBrush::CLASS_ID = "typeBrush";

const std::string IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_ROTATE = "valEffectSettingsPackageNameRotate";
const std::string IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET = "valEffectSettingsPackageNameReset";
const std::string IPhotoCoreDrawer::VAL_EFFECT_SETTINGS_PACKAGE_NAME_COPYPASTE =
    "valEffectSettingsPackageNameCopyPaste";

namespace Blender
{
// The five keys share a prefix but differ in their endings, so the values can be stored side by
// side at one level without one replacing another.
const std::string IBlender::Initializer::KEY_MASK_TYPE = "keyBlenderSettingsMaskType";
const std::string IBlender::Initializer::KEY_MASK_COLOR = "keyBlenderSettingsMaskColor";
const std::string IBlender::Initializer::KEY_MASK_OPACITY = "keyBlenderSettingsMaskOpacity";
const std::string IBlender::Initializer::KEY_MASK_RANGE_MIN = "keyBlenderSettingsMaskRangeMin";
const std::string IBlender::Initializer::KEY_MASK_RANGE_MAX = "keyBlenderSettingsMaskRangeMax";
}

namespace
{
using EffectCreator = std::function<IEffectSettings::Ptr()>;
using PainterCreator = std::function<ISettingsPainter::Ptr()>;

// Built on first use, so that the class ids of the processing libraries are set by then.
const std::map<std::string, EffectCreator>& EffectSettingsCreators()
{
    // The language runs this initialiser once, even when several threads arrive together, and the
    // map is const afterwards, so lookups need no lock. The ids are copied in as keys at that
    // moment; a first call made during static initialisation, before another library has
    // constructed its ids, would fix wrong keys for the whole run.
    static const std::map<std::string, EffectCreator> creators = [] {
        std::map<std::string, EffectCreator> table;
        // A class id already present keeps its first creator.
        const auto add = [&table](const std::string& classId, EffectCreator creator) {
            // A rejected duplicate is not reported: its creator is dropped and only the earlier
            // row can be reached by that id. The order of the rows therefore matters if two ids
            // are ever equal.
            table.emplace(classId, std::move(creator));
        };
        // Most rows pair the id of a processing settings class with the creator of the effect
        // settings class that wraps it. For wrappers built on EffectSettingsImpl, GetClassId
        // returns that same processing id, so an object's own id leads back to its class.
        add(Proc::SettingsEffectAlphaExtractor::CLASS_ID, &AlphaExtractorSettings::CreateBase);
        add(Proc::SettingsColorspaceConverter::CLASS_ID, &ColorspaceConverterSettings::CreateBase);
        add(Proc::SettingsEffectCrop::CLASS_ID, &CropSettings::CreateBase);
        add(Proc::SettingsEffectEmpty::CLASS_ID, &EmptySettings::CreateBase);
        add(Proc::SettingsEffectFlip::CLASS_ID, &FlipSettings::CreateBase);
        add(Proc::SettingsEffectRemoveBackground::CLASS_ID, &RemoveBackgroundSettings::CreateBase);
        add(Proc::SettingsResizer::CLASS_ID, &ResizeSettings::CreateBase);
        add(Proc::SettingsEffectRotate::CLASS_ID, &RotateSettings::CreateBase);
        add(Proc::SettingsEffectShapeMask::CLASS_ID, &ShapeMaskSettings::CreateBase);
        add(Proc::SettingsEffectTranspose::CLASS_ID, &TransposeSettings::CreateBase);
        add(SettingsEffectMaskBlender::CLASS_ID, &EffectsPackageWithBrushSettings::CreateBase);
        // An id carries no selection, so the CutSettings made here has a null contours pointer.
        add(CutSettingsStub::CLASS_ID, &CutSettings::CreateBase);
        add(TileSettingsStub::CLASS_ID, &TileSettings::CreateBase);
        add(Proc::SettingsEffectGrabCut::CLASS_ID, &GrabCutSettings::CreateBase);
        // The created object has an empty handle, and its SetEffectSettings does nothing, so it
        // cannot be filled that way afterwards. HasSettings tells whether there is anything to
        // read.
        add(EffectSettingsSimple::CLASS_ID, &EffectSettingsSimple::CreateBase);
        return table;
    }();
    return creators;
}

// Built on first use, so that the class ids of the painter settings are set by then.
const std::map<std::string, PainterCreator>& PainterSettingsCreators()
{
    // Effects and painters have separate tables, so an id is looked up among its own kind only and
    // the same text could be used in both without a clash.
    static const std::map<std::string, PainterCreator> creators = [] {
        std::map<std::string, PainterCreator> table;
        const auto add = [&table](const std::string& classId, PainterCreator creator) {
            // As in the effect table, a second row with an equal id is ignored without notice.
            table.emplace(classId, std::move(creator));
        };
        // Here each row takes the id and the creator from the same class; a new painter class
        // needs a row of its own before it can be recreated by id.
        add(SettingsPainterSelBrush::CLASS_ID, &SettingsPainterSelBrush::CreateBase);
        add(SettingsPainterSelEraser::CLASS_ID, &SettingsPainterSelEraser::CreateBase);
        add(SettingsPainterSelLasso::CLASS_ID, &SettingsPainterSelLasso::CreateBase);
        add(SettingsPainterSelPolygon::CLASS_ID, &SettingsPainterSelPolygon::CreateBase);
        add(SettingsPainterSelWand::CLASS_ID, &SettingsPainterSelWand::CreateBase);
        add(SettingsPainterClone::CLASS_ID, &SettingsPainterClone::CreateBase);
        add(SettingsPainterEffectBrush::CLASS_ID, &SettingsPainterEffectBrush::CreateBase);
        add(SettingsPainterEffectsPackageOneInput::CLASS_ID, &SettingsPainterEffectsPackageOneInput::CreateBase);
        add(SettingsPainterEffectsPackageTwoInput::CLASS_ID, &SettingsPainterEffectsPackageTwoInput::CreateBase);
        add(SettingsPainterEffectsPackageBlendSource::CLASS_ID, &SettingsPainterEffectsPackageBlendSource::CreateBase);
        add(SettingsPainterSelBrushForegroundRemoveBackground::CLASS_ID,
            &SettingsPainterSelBrushForegroundRemoveBackground::CreateBase);
        add(SettingsPainterSelBrushBackgroundRemoveBackground::CLASS_ID,
            &SettingsPainterSelBrushBackgroundRemoveBackground::CreateBase);
        add(SettingsPainterSelBrushRefineRemoveBackground::CLASS_ID,
            &SettingsPainterSelBrushRefineRemoveBackground::CreateBase);
        add(SettingsPainterSelEraserRemoveBackground::CLASS_ID, &SettingsPainterSelEraserRemoveBackground::CreateBase);
        add(SettingsPainterOneInputEffectBrush::CLASS_ID, &SettingsPainterOneInputEffectBrush::CreateBase);
        add(SettingsPainterOneInputEffectEraser::CLASS_ID, &SettingsPainterOneInputEffectEraser::CreateBase);
        add(SettingsPainterEffectBlenderWithBrush::CLASS_ID, &SettingsPainterEffectBlenderWithBrush::CreateBase);
        add(SettingsPainterEffectBlenderWithErase::CLASS_ID, &SettingsPainterEffectBlenderWithErase::CreateBase);
        add(SettingsPainterColorBrush::CLASS_ID, &SettingsPainterColorBrush::CreateBase);
        add(SettingsPainterSelSmoothRemoveBackground::CLASS_ID, &SettingsPainterSelSmoothRemoveBackground::CreateBase);
        return table;
    }();
    return creators;
}
}

// Turns an id into default settings by calling the registered creator; the caller fills in the
// values. With "effectSettingsCutStub" the lookup finds CutSettings::CreateBase and returns a new
// CutSettings. Reading a serialised effect list recreates its elements through this method, so an
// unknown id there ends the read.
IEffectSettings::Ptr IEffectSettings::CreateEffectSettings(const std::string& classId)
{
    const auto& creators = EffectSettingsCreators();
    const auto found = creators.find(classId);
    // The match is exact, including case. An unknown id raises an exception that quotes it instead
    // of returning a null pointer, so callers need no null check for this case.
    if (found == creators.end())
        boost::throw_exception(AddStack(PhotoCoreException() << TagDescription("Unknown Effect Setting type (" + classId
                                                                               + ")!")),
                               BOOST_CURRENT_LOCATION);
    // The table holds functions, not objects, so the creator runs anew on each call.
    return found->second();
}

// Works like CreateEffectSettings but on the painter table; the id must be that of a registered
// painter class.
ISettingsPainter::Ptr ISettingsPainter::CreatePainterSettings(const std::string& classId)
{
    const auto& creators = PainterSettingsCreators();
    const auto found = creators.find(classId);
    // Checked before the iterator is used, because dereferencing end() is undefined. The message
    // says "Painter", which tells this failure apart from one in the effect lookup.
    if (found == creators.end())
        boost::throw_exception(AddStack(PhotoCoreException() << TagDescription("Unknown Painter Setting type ("
                                                                               + classId + ")!")),
                               BOOST_CURRENT_LOCATION);
    return found->second();
}
}
