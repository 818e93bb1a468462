#pragma once

#include <Korvel/PhotoCore/IToolsId.h>
#include <Korvel/PhotoCore/StatisticSettings.h>
#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/RefCount.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::PhotoCore
{
// The settings of a painter: the drawing tool, the statistics it reports, and its own values.
class ISettingsPainter : public virtual IRefCountable,
                         public virtual PhotoUtil::ISerializableBase,
                         public virtual IToolsId
{
public:
    using Ptr = boost::intrusive_ptr<ISettingsPainter>;
    using ConstPtr = boost::intrusive_ptr<const ISettingsPainter>;

    ~ISettingsPainter() override = default;

    virtual Ptr Clone() const = 0;
    virtual const std::string& GetDrawingToolName() const = 0;
    virtual const StatisticSettings& GetStatisticSettings() const = 0;
    virtual void SetDrawingToolName(const std::string& name) = 0;
    virtual void SetStatisticSettings(const StatisticSettings& settings) = 0;

    // A new default object of the painter class registered under the class id; an unknown id
    // throws PhotoCoreException "Unknown Painter Setting type (<id>)!".
    static Ptr CreatePainterSettings(const std::string& classId);
};
}
