#pragma once

// The file formats --save writes, by the file's extension.

#include <optional>
#include <string>

namespace PicCoreHost
{
struct SavedFormat
{
    std::string codecId;
    // The extension without its dot, in lower case.
    std::string extension;
    bool jpeg;
};

// The format of the file's extension (any case); none for an extension --save does not write.
std::optional<SavedFormat> SavedFormatOf(const std::string& file);
inline bool IsSavedFormat(const std::string& file)
{
    return SavedFormatOf(file).has_value();
}
}
