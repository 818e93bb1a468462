/*
 * Wraps a shape of whatever kind in a handle that behaves like a value. Construction clones the
 * given shape, calls are passed on to it, and Transpose, Resize and Crop change a clone and return
 * it in a new handle. Loading picks the kind from the serializer's class id through the creator
 * table.
 */
#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <functional>
#include <stdexcept>

namespace Korvel::PhotoCore
{
ShapeInfo::ShapeInfo(const ShapeInfoBase& shape) : m_shape(shape.Clone()) {}

// A null pointer is refused with a logic_error, so this constructor never leaves an empty handle.
ShapeInfo::ShapeInfo(const ShapeInfoBase::ConstPtr& shape)
{
    if (!shape)
        boost::throw_exception(AddStack(std::logic_error("A shape handle needs a shape to copy")), BOOST_CURRENT_LOCATION);
    m_shape = shape->Clone();
}

const ShapeInfoBase& ShapeInfo::GetImpl() const
{
    if (!m_shape)
        boost::throw_exception(AddStack(std::logic_error("The shape handle holds no shape")), BOOST_CURRENT_LOCATION);
    return *m_shape;
}

ShapeInfoBase& ShapeInfo::GetImpl()
{
    // Reuses the null check of the const version; the cast takes off only the const added in this
    // line.
    return const_cast<ShapeInfoBase&>(static_cast<const ShapeInfo&>(*this).GetImpl());
}

bool ShapeInfo::operator==(const ShapeInfo& other) const
{
    // Comparing throws if either handle is empty.
    return GetImpl() == other.GetImpl();
}

const std::string& ShapeInfo::GetClassId() const
{
    return GetImpl().GetClassId();
}

void ShapeInfo::Serialize(const SerializerPtr& serializer) const
{
    GetImpl().Serialize(serializer);
}

void ShapeInfo::Deserialize(const ConstSerializerPtr& serializer)
{
    // The lookup and both checks come before m_shape is replaced, so an unknown id leaves the
    // handle with its old shape.
    const std::string& classId = serializer->GetClassId();
    const auto item = ShapeInfoBase::GetCreatorItem(classId);
    if (item == ShapeInfoBase::GetCreatorTable().end())
    {
        boost::throw_exception(AddStack(PhotoCoreException("Unknown shape class id \"" + classId + "\"")),
                               BOOST_CURRENT_LOCATION);
    }
    if (!item->creator)
        boost::throw_exception(AddStack(std::bad_function_call()), BOOST_CURRENT_LOCATION);
    // A fresh shape is created first, so fields missing from the document take the creator's
    // values and not those of the old shape.
    m_shape = item->creator(IToolsId::NONE);
    m_shape->Deserialize(serializer);
}

ShapeInfo ShapeInfo::Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) const
{
    const auto copy = GetImpl().Clone();
    copy->Transpose(frame, transpose);
    // The handle's constructor clones once more, so the result shares nothing with the local copy.
    return ShapeInfo(ShapeInfoBase::ConstPtr(copy));
}

ShapeInfo ShapeInfo::Resize(const Conf::FrameInfo& from, const Conf::FrameInfo& to) const
{
    const auto copy = GetImpl().Clone();
    copy->Resize(from, to);
    return ShapeInfo(ShapeInfoBase::ConstPtr(copy));
}

ShapeInfo ShapeInfo::Crop(const Conf::FrameInfo& frame, const ROI& roi) const
{
    const auto copy = GetImpl().Clone();
    copy->Crop(frame, roi);
    return ShapeInfo(ShapeInfoBase::ConstPtr(copy));
}

std::vector<std::string> ShapeInfo::GetSerializableClassIdList()
{
    std::vector<std::string> ids;
    for (const auto& item : ShapeInfoBase::GetCreatorTable())
        ids.push_back(item.classId);
    return ids;
}
}
