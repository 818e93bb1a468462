#pragma once

// The small object that works around one effect run: it adjusts the effect's apply settings,
// prepares the input frames (keeps the alpha plane aside, shrinks frames that are too large,
// supplies a second input), restores the result afterwards and lets shapes follow a change of
// geometry. One helper serves one run on one thread.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/IPhotoCoreDrawer.h>
#include <Korvel/PhotoCore/SettingsCore.h>

#include <Korvel/Exception.h>
#include <Korvel/Proc/IDataVideo.h>
#include <Korvel/Proc/IEffect.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <exception>
#include <string>

namespace Korvel::PhotoCore
{
class IPhotoCoreShape;

namespace Helpers
{
class IApplyEffectHelper : public virtual IRefCountable
{
public:
    using Ptr = boost::intrusive_ptr<IApplyEffectHelper>;

    // The factory key that names the alpha helper directly.
    static const std::string ALPHA_HELPER; // "applyEffectAlphaHelper"

    ~IApplyEffectHelper() override = default;

    // Before anything else of the run.
    virtual void PrepareEffect(const IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::Ptr settings,
                               SettingsCore& core) const = 0;
    // After the effect object is configured, before it processes the frames.
    virtual void PrepareFrames(IPhotoCoreDrawer::IDataVideoList& frames, IEffectSettings::ConstPtr settings,
                               const SettingsCore& core) = 0;
    // After the run, when it was not stopped.
    virtual void Postprocess(boost::intrusive_ptr<Proc::IDataVideo>& result) = 0;
    // Right after the effect processed the frames.
    virtual void PostprocessEffect(SettingsCore& core, const boost::intrusive_ptr<Proc::IEffect>& effect) = 0;
    // After Postprocess, when the run asks for shape processing.
    virtual void ProcessShape(IPhotoCoreShape& shapes, const boost::intrusive_ptr<const Proc::IDataVideo>& result,
                              IEffectSettings::Ptr settings) = 0;
    // Inside the engine's handlers for an exception of the run: rethrowing sends it on to the
    // engine's error path, returning lets the run continue as if the effect had finished.
    virtual void CheckException(Korvel::Exception& e) const = 0;
    virtual void CheckException(std::exception& e) const = 0;
};
}
}
