#pragma once

// Writing shapes to JSON through the property serializer and reading them back, as a document
// that holds a shape under a key does.

#include <Korvel/PhotoCore/ShapeInfo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>
#include <Korvel/PhotoUtil/SerializerProperty.h>

#include <Korvel/Core/Property.h>
#include <Korvel/Core/PropertySerializer.h>

#include <string>
#include <vector>

namespace ShapeTest
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

inline std::string ToJson(const ShapeInfo& shape)
{
    Core::Property root("root");
    PhotoUtil::SerializerProperty::Create(root)->Set("shape", shape);
    return Core::PropertySerializer::ToJson(root, false);
}

inline ShapeInfo FromJson(const std::string& json)
{
    Core::Property root("root");
    Core::PropertySerializer::FromJson(root, json, false);
    ShapeInfo shape;
    shape.Deserialize(PhotoUtil::SerializerProperty::Create(root)->GetItem("shape"));
    return shape;
}

// The keys a shape wrote, in order.
inline std::vector<std::string> KeysOf(const ShapeInfo& shape)
{
    Core::Property root("root");
    shape.Serialize(PhotoUtil::SerializerProperty::Create(root));
    std::vector<std::string> keys;
    for (const Core::Property& child : root)
        keys.push_back(child.GetName());
    return keys;
}

// A shape node written by hand: the class id and the given body.
inline std::string ShapeDocument(const std::string& classId, const std::string& body)
{
    return R"({"shape":{"name":")" + classId + R"(","data":)" + body + "}}";
}

template <class Shape, class Change>
ShapeInfo MakeShape(IToolsId::Value tool, Change change)
{
    Shape shape(tool);
    change(shape.Settings());
    return ShapeInfo(shape);
}

inline Conf::FrameInfo Frame(unsigned width, unsigned height)
{
    Conf::FrameInfo frame;
    frame.width = width;
    frame.height = height;
    return frame;
}

inline Proc::SettingsEffectTranspose Turns(int quarterTurns)
{
    Proc::SettingsEffectTranspose transpose;
    for (int i = 0; i < quarterTurns; ++i)
        transpose.AddAngle90();
    return transpose;
}
}
