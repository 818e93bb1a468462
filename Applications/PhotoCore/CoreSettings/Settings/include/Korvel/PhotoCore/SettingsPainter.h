#pragma once

// The base of all painter settings: the drawing tool name, the statistics the painter reports and
// the tool identifier. A plain object stands for no painting tool.

#include <Korvel/PhotoCore/ISettingsPainter.h>
#include <Korvel/PhotoCore/ToolsId.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

// The class identity of a painter settings class that the registry creates: its CLASS_ID, a
// default object held once (CreateBase) and a member-wise copy (Clone).
#define KORVEL_SETTINGS_PAINTER_CLASS(Class)                                                       \
public:                                                                                            \
    static const std::string CLASS_ID;                                                             \
    static ::Korvel::PhotoCore::ISettingsPainter::Ptr CreateBase()                                 \
    {                                                                                              \
        return ::Korvel::PhotoCore::ISettingsPainter::Ptr(new Class());                            \
    }                                                                                              \
    const std::string& GetClassId() const override { return CLASS_ID; }                            \
    ::Korvel::PhotoCore::ISettingsPainter::Ptr Clone() const override                              \
    {                                                                                              \
        return ::Korvel::PhotoCore::ISettingsPainter::Ptr(new Class(*this));                       \
    }

namespace Korvel::PhotoCore
{
class SettingsPainter : public virtual ISettingsPainter, public virtual ToolsId
{
    KORVEL_REFCOUNT_IMPL

public:
    static const std::string CLASS_ID;         // "typePaintEmpty"; not in the registry
    static const std::string DRAWINGTOOL_NAME; // "keySettingsPainterDrawingTool"

    // The settings factory of the shape and text tools.
    static boost::intrusive_ptr<SettingsPainter> Create() { return boost::intrusive_ptr<SettingsPainter>(new SettingsPainter()); }

    SettingsPainter() = default;
    SettingsPainter(const SettingsPainter&) = default;
    ~SettingsPainter() override = default;

    Ptr Clone() const override { return Ptr(new SettingsPainter(*this)); }
    const std::string& GetDrawingToolName() const override { return m_drawingToolName; }
    const StatisticSettings& GetStatisticSettings() const override { return m_statisticSettings; }
    void SetDrawingToolName(const std::string& name) override { m_drawingToolName = name; }
    void SetStatisticSettings(const StatisticSettings& settings) override { m_statisticSettings = settings; }

    const std::string& GetClassId() const override { return CLASS_ID; }
    // The drawing tool name and the tool identifier; the statistic settings are never written.
    void Serialize(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const override;
    void Deserialize(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer) override;

protected:
    // The part of every painter settings object, for the subclasses' own Serialize and Deserialize.
    void SerializePainter(const boost::intrusive_ptr<PhotoUtil::ISerializer>& serializer) const;
    void DeserializePainter(const boost::intrusive_ptr<const PhotoUtil::ISerializer>& serializer);

private:
    std::string m_drawingToolName;
    StatisticSettings m_statisticSettings;
};

// Reads a 32-bit field stored as a 64-bit integer, the field's value as the default; the value
// read is cut to the field's width.
template <class Field>
void ReadPainterField(const PhotoUtil::ISerializer& serializer, const std::string& key, Field& field)
{
    field = static_cast<Field>(serializer.Get(key, static_cast<long long>(field)));
}
}
