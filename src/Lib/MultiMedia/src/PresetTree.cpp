/*
 * Finds the first stream of a type, walks a settings tree by child names and converts doubles to
 * stored integers. PresetAccessor reads through FirstStreamSettings and the const FindNode;
 * PresetMutator needs the stream index for writing back, so it uses FindFirstStream and the
 * non-const FindNode on its own copy.
 */
#include "PresetTree.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Korvel::Rv::MultiMedia::Details
{
bool FindFirstStream(const Conf::IPreset& preset, const std::string& type, std::uint32_t& index)
{
    std::vector<std::uint32_t> indices;
    preset.GetStreamIndices(type, indices);
    if (indices.empty())
        return false;
    index = indices.front();
    return true;
}

const Core::Property* FirstStreamSettings(const Conf::IPreset* preset, const std::string& type)
{
    std::uint32_t index = 0;
    if (!preset || !FindFirstStream(*preset, type, index))
        return nullptr;
    return &preset->GetStreamSettings(index);
}

const Core::Property* FindNode(const Core::Property* root, std::initializer_list<const std::string*> keys)
{
    const Core::Property* node = root;
    for (const std::string* key : keys)
    {
        // A value node may be the end of the walk but not a step on it.
        if (!node || node->IsValue())
            return nullptr;
        // Only direct children: a name is looked up literally, never as a path.
        const Core::Property* child = nullptr;
        for (const Core::Property& candidate : *node)
        {
            if (candidate.GetName() == *key)
            {
                // Among children with the same name the first one is taken.
                child = &candidate;
                break;
            }
        }
        node = child;
    }
    return node;
}

Core::Property* FindNode(Core::Property& root, std::initializer_list<const std::string*> keys)
{
    // The cast only restores the write access the caller already had, since root is non-const
    // here.
    return const_cast<Core::Property*>(FindNode(static_cast<const Core::Property*>(&root), keys));
}

std::int64_t TruncateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    // Exactly -2^63 passes on to the cast because it fits. The range tests are needed since
    // casting a double outside the target range is undefined.
    if (value < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}
}
