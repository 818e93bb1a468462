// Any JSON document read as a property tree; every top-level key is read as a shape through
// ShapeInfo::Deserialize, the way a document holding shapes is read. Only exceptions may come
// out. A shape that reads is then transformed with frame and region sizes taken from the input
// (zero sizes included), and written: the document it writes must read back to one that writes
// the same text again.

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>
#include <Korvel/Exception.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

using namespace Korvel;
using namespace Korvel::PhotoCore;

namespace
{
std::string Write(const ShapeInfo& shape)
{
    Core::Property root("root");
    PhotoUtil::SerializerProperty::Create(root)->Set("shape", shape);
    return Core::PropertySerializer::ToJson(root, false);
}

ShapeInfo Read(const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    ShapeInfo shape;
    shape.Deserialize(PhotoUtil::SerializerProperty::Create(root)->GetItem("shape"));
    return shape;
}

void Transform(const ShapeInfo& shape, const std::uint8_t* data, std::size_t size)
{
    const auto byte = [&](std::size_t i) -> unsigned { return size > 0 ? data[i % size] : 0u; };
    Conf::FrameInfo from;
    from.width = byte(0) * 8;
    from.height = byte(1) * 8;
    Conf::FrameInfo to;
    to.width = byte(2) * 8;
    to.height = byte(3) * 8;
    Proc::SettingsEffectTranspose transpose;
    for (unsigned i = 0; i < byte(4) % 4; ++i)
        transpose.AddAngle90();
    const ROI roi{static_cast<std::int32_t>(byte(5)) - 128, static_cast<std::int32_t>(byte(6)) - 128,
                  static_cast<std::int32_t>(byte(7)) - 16, static_cast<std::int32_t>(byte(8)) - 16};
    Write(shape.Transpose(from, transpose));
    Write(shape.Resize(from, to));
    Write(shape.Crop(from, roi));
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Core::Property root("root");
    try
    {
        Core::PropertySerializer::FromJson(root, std::string(reinterpret_cast<const char*>(data), size), true);
    }
    catch (const Korvel::Exception&)
    {
        return 0;
    }
    const auto document = PhotoUtil::SerializerProperty::Create(root);
    for (const Core::Property& child : root)
    {
        ShapeInfo shape;
        try
        {
            const auto item = document->GetItem(child.GetName());
            if (!item)
                continue;
            shape.Deserialize(item);
        }
        catch (const std::exception&)
        {
            continue;
        }
        Transform(shape, data, size);
        const std::string first = Write(shape);
        const std::string second = Write(Read(first));
        if (second != first)
            std::abort();
    }
    return 0;
}
