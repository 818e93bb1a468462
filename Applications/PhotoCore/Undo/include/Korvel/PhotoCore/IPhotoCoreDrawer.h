#pragma once

// The photo core as the drawing tools and effect panels see it: the tool ids, the pictures, the
// shape store, selection outlines, cut and paste, painting, and the application of effects.

#include <Korvel/PhotoCore/IPhotoCoreDrawerContour.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawerCopyPaste.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawerPainter.h>
#include <Korvel/PhotoCore/IPhotoCoreShape.h>
#include <Korvel/PhotoCore/IPhotoCoreVideoProvider.h>
#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/MaskInfo.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Index.h>
#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Korvel::PhotoCore
{
class IDrawable;
class IPhotoCoreBackground;

class IPhotoCoreDrawer : public virtual IToolsId,
                         public virtual IPhotoCoreVideoProvider,
                         public virtual IPhotoCoreShape,
                         public virtual IPhotoCoreDrawerContour,
                         public virtual IPhotoCoreDrawerCopyPaste,
                         public virtual IPhotoCoreDrawerPainter
{
public:
    using FramePtr = boost::intrusive_ptr<Proc::IDataVideo>;
    using IDataVideoList = std::vector<FramePtr>;
    using ShapeList = std::vector<std::pair<ShapeInfo, FramePtr>>;

    // Pixels per inch: the lowest resolution an opened image keeps, and the one it gets when it
    // tells none.
    static constexpr std::int32_t RESOLUTION_DEFAULT = 72;

    enum ApplyEffectMode : std::int32_t
    {
        APPLY_EFFECT_MODE_DEFAULT = 0,
    };

    // The names of the effect packages of the drawer.
    static const std::string VAL_EFFECT_SETTINGS_PACKAGE_NAME_ROTATE;    // "valEffectSettingsPackageNameRotate"
    static const std::string VAL_EFFECT_SETTINGS_PACKAGE_NAME_RESET;     // "valEffectSettingsPackageNameReset"
    static const std::string VAL_EFFECT_SETTINGS_PACKAGE_NAME_COPYPASTE; // "valEffectSettingsPackageNameCopyPaste"

    // Runs the effects on the frames on the caller's thread; afterwards the frames are the
    // processed ones. Returns the shapes the effects produced.
    virtual ShapeList ApplyEffect(IDataVideoList& frames, SettingsCore& core, ApplyEffectMode mode) = 0;
    ShapeList ApplyEffect(IDataVideoList& frames, EffectsSettings& effects, ApplyEffectMode mode)
    {
        SettingsCore core;
        core.effects = effects;
        return ApplyEffect(frames, core, mode);
    }
    ShapeList ApplyEffect(IDataVideoList& frames, const IEffectSettings& effect, ApplyEffectMode mode)
    {
        SettingsCore core;
        core.effects = EffectsSettings(IEffectSettings::ConstPtr(effect.Clone()));
        return ApplyEffect(frames, core, mode);
    }
    // Applies an editing step in the background.
    virtual void ApplyEffect(const SettingsCore& core, const std::map<std::string, int>& statistics) = 0;
    virtual void ApplyEffect(const EffectsSettings& effects, const std::map<std::string, int>& statistics) = 0;

    virtual bool HasChange() const = 0;
    // What renders the full scene (not owned; null: none).
    virtual void SetDrawable(IDrawable* drawable) = 0;
    virtual const SettingsCore& GetSettings(Index index) const = 0;
    // The first effect of the current step with the class id, or null.
    virtual boost::intrusive_ptr<const IEffectSettings> GetSettingsEffect(const std::string& classId) const = 0;
    virtual Index GetPackageIndex(const std::string& packageName) const = 0;
    virtual Index GetCurrentIndex() const = 0;
    virtual Index GetCurrentMaskIndex() const = 0;
    virtual FramePtr GetMask() const = 0;
    // A transparent GRAY8 mask of the current picture's size.
    virtual FramePtr CreateEmptyMask() const = 0;
    virtual const MaskInfo& GetMaskInfo() const = 0;
    // The composition of a cut-out foreground over the background.
    virtual IPhotoCoreBackground& GetBackgroundEngine() = 0;
};
}
