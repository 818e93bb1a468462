/*
 * Stores what painters have in common, the drawing tool name and the tool ID. Serialize and
 * Deserialize only forward to the two painter helpers.
 */
#include <Korvel/PhotoCore/SettingsPainter.h>

namespace Korvel::PhotoCore
{
const std::string SettingsPainter::CLASS_ID = "typePaintEmpty";
const std::string SettingsPainter::DRAWINGTOOL_NAME = "keySettingsPainterDrawingTool";

void SettingsPainter::Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    SerializePainter(serializer);
}

void SettingsPainter::Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    DeserializePainter(serializer);
}

// Kept apart from Serialize so that more specific painters can write these common fields first and
// then add their own keys.
void SettingsPainter::SerializePainter(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const
{
    serializer->Set(DRAWINGTOOL_NAME, m_drawingToolName);
    ToolsId::Serialize(serializer);
}

void SettingsPainter::DeserializePainter(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer)
{
    m_drawingToolName = serializer->Get(DRAWINGTOOL_NAME, m_drawingToolName);
    ToolsId::Deserialize(serializer);
}
}
