#pragma once

// JSON form of a property tree (nlohmann::ordered_json; member order is document order).
//
// withRootName true:  the document is an object with one member, named after the root, whose
//                     value is the root's body: {"config":{...}}. Reading sets the root's name.
// withRootName false: the document is the root's body; reading leaves the root's name as it is.
//
// Body of a node:
//   string            "text"; a string that is not valid UTF-8 is {"@base64":"..."}
//   int64             integer: 5
//   double            number with a decimal point or exponent: 5.0, 1e+300; NaN and infinities
//                     are written as null
//   bool              true / false
//   rational          {"@rational":[numerator,denominator]}
//   empty node        {}
//   children          an object {"name":body,...} when the names are all different;
//                     an array [body,...] when all names are empty;
//                     otherwise (repeated names) {"@children":[{"name":body},{"name":body},...]}
// Reading also accepts: an array as anonymous children, an object as named children, null as an
// empty node. A member "@rational", "@base64" or "@children" is read as the encoding above only
// when it is the object's sole member; the writer never produces an ordinary node of that shape.
//
// Text that is not JSON, or JSON that does not fit these rules, throws JsonException (with
// JsonException::TagParseError); the root is then left unchanged.

#include <string>

#include <boost/intrusive_ptr.hpp>

#include <Korvel/Core/IDataInput.h>
#include <Korvel/Core/IDataOutput.h>
#include <Korvel/Core/Property.h>

namespace Korvel::Core
{

class PropertySerializer
{
public:
    static void Serialize(const Property& root, const boost::intrusive_ptr<IDataOutput>& output, bool withRootName);
    static void Deserialize(Property& root, const boost::intrusive_ptr<IDataInput>& input, bool withRootName);

    static std::string ToJson(const Property& root, bool withRootName);
    static void FromJson(Property& root, const std::string& text, bool withRootName);
};

} // namespace Korvel::Core
