#pragma once

#include <Korvel/PhotoCore/ShapeInfoBase.h>

#include <string>
#include <vector>

namespace Korvel::PhotoCore
{
// The value handle through which shapes are held, copied, compared, transformed and serialised.
// Copies share the shape; a handle made from a shape holds a clone of it. Every operation but
// operator bool, copying and assignment needs a held shape and throws std::logic_error without one.
class ShapeInfo : public virtual PhotoUtil::ISerializableBase
{
public:
    ShapeInfo() = default;
    ShapeInfo(const ShapeInfo&) = default;
    ShapeInfo& operator=(const ShapeInfo&) = default;
    explicit ShapeInfo(const ShapeInfoBase& shape);
    explicit ShapeInfo(const ShapeInfoBase::ConstPtr& shape);

    bool operator==(const ShapeInfo& other) const;
    bool operator!=(const ShapeInfo& other) const { return !(*this == other); }
    explicit operator bool() const { return static_cast<bool>(m_shape); }

    const ShapeInfoBase& GetImpl() const;
    ShapeInfoBase& GetImpl();
    ShapeInfoBase::ConstPtr operator->() const { return &GetImpl(); }
    ShapeInfoBase::Ptr operator->() { return &GetImpl(); }

    const std::string& GetClassId() const override;
    void Serialize(const SerializerPtr& serializer) const override;
    // Creates a fresh shape of the node's class id and reads it; a class id that no kind has
    // throws PhotoCoreException and leaves the handle as it was.
    void Deserialize(const ConstSerializerPtr& serializer) override;

    ShapeInfo Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) const;
    ShapeInfo Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to) const;
    ShapeInfo Crop(const Conf::FrameInfo& frame, const ROI& roi) const;

    static std::vector<std::string> GetSerializableClassIdList();

private:
    ShapeInfoBase::Ptr m_shape;
};
}
