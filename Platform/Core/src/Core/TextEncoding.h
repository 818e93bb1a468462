#pragma once

// Byte-string helpers of the property serializer.

#include <optional>
#include <string>

namespace Korvel::Core::TextEncoding
{

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(const std::string& bytes);

// Standard base64 alphabet with '=' padding.
std::string EncodeBase64(const std::string& bytes);
// Nothing for text that is not padded standard base64.
std::optional<std::string> DecodeBase64(const std::string& text);

} // namespace Korvel::Core::TextEncoding
