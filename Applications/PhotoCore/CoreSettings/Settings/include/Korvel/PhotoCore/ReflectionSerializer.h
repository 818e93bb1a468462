#pragma once

#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Settings.h>

namespace Korvel::PhotoCore::CoreUtil
{
struct SerializerHelper
{
    // One value per property of the settings' meta class, in ascending name order: doubles as
    // doubles, texts as texts, booleans as bools, everything else as int64.
    static void SerializeSettingsReflection(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer,
                                            const Proc::Settings& settings);
    // The same walk; an absent key leaves its property unchanged.
    static void DeserializeSettingsReflection(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                                              Proc::Settings& settings);
};
}
