/*
 * Converts Property trees to JSON text and back. Writing goes from BodyOf, which turns scalars
 * into JSON values, to ChildrenOf, which picks the JSON shape for child nodes and calls BodyOf
 * again for them. Reading mirrors this: NodeOf rebuilds a node and hands one-member objects with a
 * reserved key to TaggedNodeOf. A body does not contain its own node's name; the parent or the
 * optional root wrapper carries it. The stream functions hold the whole text in memory and
 * delegate to the string ones.
 */
#include <Korvel/Core/PropertySerializer.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "TextEncoding.h"

namespace Korvel::Core
{
namespace
{

using Json = nlohmann::ordered_json;

// Reserved keys for what plain JSON cannot express. They are part of the stored format, so
// documents already written stop reading correctly if a spelling changes.
const std::string TAG_RATIONAL = "@rational";
const std::string TAG_BASE64 = "@base64";
const std::string TAG_CHILDREN = "@children";
// Deeper documents are refused instead of exhausting the stack.
constexpr int MAX_DEPTH = 512;

// Does not return, which lets functions with a result end in a call to it. The second argument is
// the offending detail, attached to the exception apart from the description.
[[noreturn]] void ThrowJson(const std::string& description, const std::string& parseError)
{
    BOOST_THROW_EXCEPTION(AddStack(JsonException(description) << JsonException::TagParseError(parseError)));
}

bool IsTag(const std::string& name)
{
    return name == TAG_RATIONAL || name == TAG_BASE64 || name == TAG_CHILDREN;
}

// Writing ----------------------------------------------------------------------------------------

Json BodyOf(const Property& node, int depth);

// Chooses the plainest shape that NodeOf can read back. Children a=1 and b=2 give {"a":1,"b":2},
// two unnamed ones give [1,2], and two children both named a give {"@children":[{"a":1},{"a":2}]}.
Json ChildrenOf(const Property& node, int depth)
{
    // Without this return allAnonymous would stay true and an empty node would be written as [].
    if (node.Count() == 0)
    {
        return Json::object();
    }
    bool allAnonymous = true;
    std::unordered_set<std::string_view> names;
    for (const Property& child : node)
    {
        allAnonymous = allAnonymous && child.GetName().empty();
        names.insert(child.GetName());
    }
    // One unnamed child among uniquely named ones does not qualify; it becomes an object member
    // with an empty key.
    if (allAnonymous)
    {
        Json list = Json::array();
        for (const Property& child : node)
        {
            list.push_back(BodyOf(child, depth + 1));
        }
        return list;
    }
    const bool unique = names.size() == node.Count();
    // A lone child named "@base64" written as a plain member would be taken for encoded data on
    // reading, so it goes into the tagged list instead. With two or more members there is no
    // confusion, because NodeOf looks for a tag only in objects of size one.
    const bool looksLikeTag = node.Count() == 1 && IsTag(node[std::size_t{0}].GetName());
    if (unique && !looksLikeTag)
    {
        Json object = Json::object();
        for (const Property& child : node)
        {
            // emplace ignores a key that is already present, so a repeated name would lose a child
            // here; the uniqueness test above rules that out. ordered_json keeps the children in
            // their order.
            object.emplace(child.GetName(), BodyOf(child, depth + 1));
        }
        return object;
    }
    Json list = Json::array();
    for (const Property& child : node)
    {
        Json entry = Json::object();
        entry.emplace(child.GetName(), BodyOf(child, depth + 1));
        list.push_back(std::move(entry));
    }
    Json wrapper = Json::object();
    wrapper.emplace(TAG_CHILDREN, std::move(list));
    return wrapper;
}

// The root has depth 0 and children are one deeper than their parent, so depth 512 is still
// written and 513 throws.
Json BodyOf(const Property& node, int depth)
{
    if (depth > MAX_DEPTH)
    {
        ThrowJson("Property tree is nested too deeply to be written", "depth over " + std::to_string(MAX_DEPTH));
    }
    switch (node.GetType())
    {
    case Property::Type::Node:
        return ChildrenOf(node, depth);
    case Property::Type::String:
    {
        const std::string& text = node.GetString();
        // dump() throws on strings that are not UTF-8, so other bytes are stored as base64: the
        // single byte 0xFF becomes {"@base64":"/w=="}.
        if (TextEncoding::IsValidUtf8(text))
        {
            return text;
        }
        Json object = Json::object();
        object.emplace(TAG_BASE64, TextEncoding::EncodeBase64(text));
        return object;
    }
    case Property::Type::Int64:
        return node.GetInt64();
    case Property::Type::Bool:
        return node.GetBool();
    case Property::Type::Double:
    {
        const double value = node.GetDouble();
        // JSON has no NaN or infinity. They become null, which NodeOf reads as a property with a
        // name and no value, so the double type is not kept.
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    }
    case Property::Type::Rational:
    {
        const Property::Rational value = node.GetRational();
        Json object = Json::object();
        object.emplace(TAG_RATIONAL, Json::array({value.numerator(), value.denominator()}));
        return object;
    }
    }
    ThrowJson("Property has an unknown type", "type " + std::to_string(static_cast<int>(node.GetType())));
}

// Reading ----------------------------------------------------------------------------------------

Property NodeOf(const Json& body, std::string name, int depth);

// Accepts only integers that fit std::int64_t; a float such as 1.0 is refused. The context goes
// into the error text.
std::int64_t IntegerOf(const Json& value, const std::string& context)
{
    // The parser stores non-negative literals as unsigned, and is_number_integer() is true for
    // them too, so this case must come first. 9223372036854775807 passes, while
    // 9223372036854775808 would turn negative in the cast and throws instead.
    if (value.is_number_integer() && value.is_number_unsigned())
    {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        {
            ThrowJson("Integer out of the 64-bit range in " + context, value.dump());
        }
        return static_cast<std::int64_t>(unsignedValue);
    }
    if (value.is_number_integer())
    {
        return value.get<std::int64_t>();
    }
    ThrowJson("Integer expected in " + context, value.dump());
}

// Expects a tag that IsTag has accepted: whatever is neither rational nor base64 is handled as a
// child list.
Property TaggedNodeOf(const std::string& tag, const Json& body, std::string name, int depth)
{
    if (tag == TAG_RATIONAL)
    {
        if (!body.is_array() || body.size() != 2)
        {
            ThrowJson("Rational must be [numerator, denominator]", body.dump());
        }
        const std::int64_t numerator = IntegerOf(body[0], TAG_RATIONAL);
        const std::int64_t denominator = IntegerOf(body[1], TAG_RATIONAL);
        // Zero and negative denominators are both refused, so [1,-2] throws and is not read as
        // -1/2.
        if (denominator <= 0)
        {
            ThrowJson("Rational denominator must be positive", body.dump());
        }
        return Property(std::move(name), Property::Rational(numerator, denominator));
    }
    if (tag == TAG_BASE64)
    {
        if (!body.is_string())
        {
            ThrowJson("Base64 value must be a string", body.dump());
        }
        std::optional<std::string> bytes = TextEncoding::DecodeBase64(body.get_ref<const std::string&>());
        if (!bytes)
        {
            ThrowJson("Invalid base64 text", body.get_ref<const std::string&>());
        }
        return Property(std::move(name), std::move(*bytes));
    }
    // TAG_CHILDREN
    if (!body.is_array())
    {
        ThrowJson("Child list must be an array", body.dump());
    }
    Property node(std::move(name));
    for (const Json& entry : body)
    {
        if (!entry.is_object() || entry.size() != 1)
        {
            ThrowJson("Child list entry must be an object with one member", entry.dump());
        }
        const auto member = entry.begin();
        // The entry's key becomes the child's name without a tag test, which is how a child named
        // like a tag survives the round trip. Tags inside the value are still honoured by NodeOf.
        node.Add(NodeOf(member.value(), member.key(), depth + 1));
    }
    return node;
}

// The JSON kind alone decides the property type: 2 becomes an integer and 2.0 a double.
Property NodeOf(const Json& body, std::string name, int depth)
{
    if (depth > MAX_DEPTH)
    {
        ThrowJson("JSON document is nested too deeply", "depth over " + std::to_string(MAX_DEPTH));
    }
    switch (body.type())
    {
    case Json::value_t::null:
        return Property(std::move(name));
    case Json::value_t::boolean:
        return Property(std::move(name), body.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    {
        const std::int64_t value = IntegerOf(body, "value '" + name + "'");
        return Property(std::move(name), value);
    }
    case Json::value_t::number_float:
        return Property(std::move(name), body.get<double>());
    case Json::value_t::string:
        return Property(std::move(name), body.get<std::string>());
    case Json::value_t::array:
    {
        Property node(std::move(name));
        for (const Json& element : body)
        {
            node.Add(NodeOf(element, std::string(), depth + 1));
        }
        return node;
    }
    case Json::value_t::object:
    {
        if (body.size() == 1 && IsTag(body.begin().key()))
        {
            // The depth is passed on unchanged because the tag object stands for this same node;
            // only its children count as one level deeper, as in writing.
            return TaggedNodeOf(body.begin().key(), body.begin().value(), std::move(name), depth);
        }
        Property node(std::move(name));
        for (auto member = body.begin(); member != body.end(); ++member)
        {
            node.Add(NodeOf(member.value(), member.key(), depth + 1));
        }
        return node;
    }
    default:
        ThrowJson("Unsupported JSON value", body.type_name());
    }
}

} // namespace

std::string PropertySerializer::ToJson(const Property& root, bool withRootName)
{
    Json document = BodyOf(root, 0);
    if (withRootName)
    {
        Json wrapper = Json::object();
        wrapper.emplace(root.GetName(), std::move(document));
        document = std::move(wrapper);
    }
    try
    {
        return document.dump();
    }
    catch (const nlohmann::json::exception& e)
    {
        // Names that are not valid UTF-8 cannot be written as JSON member names.
        ThrowJson("Property tree cannot be written as JSON", e.what());
    }
}

// Without withRootName the root keeps its present name; with it, the single member's key becomes
// the name.
void PropertySerializer::FromJson(Property& root, const std::string& text, bool withRootName)
{
    Json document;
    try
    {
        document = Json::parse(text);
    }
    catch (const nlohmann::json::exception& e)
    {
        ThrowJson("Invalid JSON text", e.what());
    }
    std::string name = root.GetName();
    // Points into document, which therefore has to stay alive and unmodified until NodeOf is done.
    const Json* body = &document;
    if (withRootName)
    {
        if (!document.is_object() || document.size() != 1)
        {
            ThrowJson("JSON document must be an object with one member", document.is_object()
                                                                              ? std::to_string(document.size()) + " members"
                                                                              : std::string(document.type_name()));
        }
        name = document.begin().key();
        body = &document.begin().value();
    }
    // The tree is built completely before root is assigned, so a parse or conversion error leaves
    // root as it was.
    Property parsed = NodeOf(*body, std::move(name), 0);
    root = std::move(parsed);
}

void PropertySerializer::Serialize(const Property& root, const boost::intrusive_ptr<IDataOutput>& output, bool withRootName)
{
    if (!output)
    {
        BOOST_THROW_EXCEPTION(AddStack(std::invalid_argument("PropertySerializer::Serialize: output is null")));
    }
    // The text is finished before the first write, so a tree that cannot be converted leaves the
    // output untouched.
    const std::string text = ToJson(root, withRootName);
    output->Write(text.data(), text.size());
}

void PropertySerializer::Deserialize(Property& root, const boost::intrusive_ptr<IDataInput>& input, bool withRootName)
{
    if (!input)
    {
        BOOST_THROW_EXCEPTION(AddStack(std::invalid_argument("PropertySerializer::Deserialize: input is null")));
    }
    std::string text;
    std::vector<char> buffer(64 * 1024);
    // A read of zero bytes counts as the end, so the document takes up the rest of the input.
    for (std::size_t read = input->Read(buffer.data(), buffer.size()); read > 0;
         read = input->Read(buffer.data(), buffer.size()))
    {
        text.append(buffer.data(), read);
    }
    FromJson(root, text, withRootName);
}

} // namespace Korvel::Core
