#pragma once

#include <Korvel/PhotoCore/IApplyEffectHelper.h>
#include <Korvel/PhotoCore/IPhotoCoreUndo.h>

#include <Korvel/Core/Statistics.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::PhotoCore::Helpers
{
// Chooses the helper of an effect run by the class id of the effect's settings (or ALPHA_HELPER).
// Both references belong to the engine and outlive the factory.
class ApplyEffectHelperFactory
{
public:
    ApplyEffectHelperFactory(Core::PerformanceTimer& timer, const boost::intrusive_ptr<IPhotoCoreUndo>& undo);

    // A new helper, never null.
    boost::intrusive_ptr<IApplyEffectHelper> Create(const std::string& name) const;

private:
    Core::PerformanceTimer& m_timer;
    const boost::intrusive_ptr<IPhotoCoreUndo>& m_undo;
};
}
