/*
 * Keeps a rotation as quarter turns, adds up the turns of two settings and stores the angle in
 * degrees.
 */
#include <Korvel/PhotoCore/FrameGeometrySettings.h>

namespace Korvel::PhotoCore
{
const std::string TransposeSettings::KEY_ANGLE = "effectTransposeAngle";

void TransposeSettings::Add(const TransposeSettings& other)
{
    for (int turn = 0; turn < other.m_settings.GetAngle90(); ++turn)
        m_settings.AddAngle90();
}

void TransposeSettings::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    EffectSettings::Serialize(serializer);
    // Three quarter turns are stored as 270.
    serializer->Set(KEY_ANGLE, static_cast<long long>(m_settings.GetAngle90()) * 90);
}

void TransposeSettings::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    EffectSettings::Deserialize(serializer);
    const long long angle = serializer->Get(KEY_ANGLE, 0LL);
    // Smaller angles, negative ones included, add no turn. Above that, a remainder is dropped and
    // full circles cancel out: 135 gives one turn, and so does 450, as 5 % 4 is 1.
    if (angle < 90)
        return;
    // Four quarter turns are no turn, so a huge stored angle costs at most three.
    for (long long turn = 0; turn < (angle / 90) % 4; ++turn)
        m_settings.AddAngle90();
}
}
