#pragma once

#include <Korvel/PhotoUtil/ISerializer.h>
#include <Korvel/Proc/Face.h>
#include <Korvel/Proc/Settings.h>

#include <string>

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

    // The JSON text of the property tree the object writes of itself.
    static std::string SerializeToString(const PhotoUtil::ISerializableBase& object);

    // A point set as the collection "CONTOUR" of "X"/"Y" pairs; reading replaces the points, a
    // node without "CONTOUR" giving none.
    static void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer,
                          const Proc::Face::FaceItemBase& item);
    static void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer,
                            Proc::Face::FaceItemBase& item);
    // A face as "OUTLINE" and the groups "EYEBROWS", "NOSE", "EYES", "MOUTH" and "FRAME". Reading
    // assigns the face only once everything is read; a group that is missing reads as empty.
    static void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer, const Proc::Face& face);
    static void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer, Proc::Face& face);
};
}
