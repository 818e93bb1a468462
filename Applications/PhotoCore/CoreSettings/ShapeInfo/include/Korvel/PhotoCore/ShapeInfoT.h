/*
 * Joins a settings type and a kind bit into a concrete, reference-counted shape. Comparing,
 * resetting and serialising run both the base class's part and the settings' part, while IsSaved
 * and Remove are left to the settings. The kind bit is also what finds the class id in the creator
 * table.
 */
#pragma once

#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <typeinfo>

namespace Korvel::PhotoCore
{
// The shape class of one kind: the common shape plus the kind's rendering settings.
template <class RenderingType, ShapeType Kind>
class ShapeInfoT final : public ShapeInfoBase
{
public:
    explicit ShapeInfoT(IToolsId::Value tool) : ShapeInfoBase(tool) {}
    ShapeInfoT(const ShapeInfoT&) = default;

    static Ptr Create(IToolsId::Value tool) { return Ptr(new ShapeInfoT(tool)); }
    Ptr Clone() const override { return Ptr(new ShapeInfoT(*this)); }

    ShapeType GetShapeType() const override { return Kind; }
    // Dereferenced without a check, so the creator table must hold an item for Kind; the table's
    // end has no class id.
    const std::string& GetClassId() const override { return GetCreatorItem(Kind)->classId; }

    bool operator==(const ShapeInfoBase& other) const override
    {
        // The base returns false for another kind and && stops there, so the dynamic_cast to a
        // reference, which throws std::bad_cast on a foreign type, is not reached.
        return ShapeInfoBase::operator==(other)
               && m_settings == dynamic_cast<const ShapeInfoT&>(other).m_settings;
    }

    void Reset() override
    {
        m_settings.Reset();
        ShapeInfoBase::Reset();
    }

    const IRenderingType& RenderingSettings() const override { return m_settings; }
    IRenderingType& RenderingSettings() override { return m_settings; }
    const RenderingType& Settings() const { return m_settings; }
    RenderingType& Settings() { return m_settings; }

    bool IsSaved() const override { return m_settings.IsSaved(GetSavedFlag()); }
    void Remove(bool clearTool) override { m_settings.Remove(*this, clearTool); }

    void Serialize(const SerializerPtr& serializer) const override
    {
        ShapeInfoBase::Serialize(serializer);
        m_settings.Serialize(serializer);
    }
    void Deserialize(const ConstSerializerPtr& serializer) override
    {
        ShapeInfoBase::Deserialize(serializer);
        m_settings.Deserialize(serializer);
    }

    KORVEL_REFCOUNT_IMPL

private:
    RenderingType m_settings;
};
}
