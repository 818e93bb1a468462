#include "DataHelper.h"

#include "PropertyValues.h"

#include <Korvel/Conf/IFormatCodecAudio.h>
#include <Korvel/Conf/IFormatCodecVideo.h>
#include <Korvel/Conf/PropertyConstraints.h>
#include <Korvel/Conf/SampleFmtRecord.h>
#include <Korvel/PixFmt.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Conf::Details
{
namespace
{
void ClampToRange(Core::Property& node, const RangeConstraint& range)
{
    if (node.GetType() == Core::Property::Type::Int64)
    {
        const std::int64_t low = range.IsInteger() ? range.GetIntegerMin() : std::llround(range.GetRealMin());
        const std::int64_t high = range.IsInteger() ? range.GetIntegerMax() : std::llround(range.GetRealMax());
        node = std::clamp(node.GetInt64(), low, high);
    }
    else if (node.GetType() == Core::Property::Type::Double)
    {
        const double low = range.IsInteger() ? static_cast<double>(range.GetIntegerMin()) : range.GetRealMin();
        const double high = range.IsInteger() ? static_cast<double>(range.GetIntegerMax()) : range.GetRealMax();
        node = std::clamp(node.GetDouble(), low, high);
    }
}

void MoveIntoList(Core::Property& node, const ValueListConstraint& list)
{
    if (list.GetEntries().empty() || list.Contains(node))
        return;
    const auto numeric = NumericValue(node);
    const ValueListConstraint::Entry* best = nullptr;
    if (numeric && list.GetReplacement() == ValueListConstraint::Replacement::Nearest)
    {
        double bestDistance = 0.0;
        for (const auto& entry : list.GetEntries())
        {
            const auto candidate = NumericValue(entry.value);
            if (!candidate)
                continue;
            const double distance = std::fabs(*candidate - *numeric);
            if (!best || distance < bestDistance)
            {
                best = &entry;
                bestDistance = distance;
            }
        }
    }
    if (!best)
        best = &list.GetEntries().front();
    AssignValue(node, best->value);
}

// The last segment of a SEPARATOR-joined constraint key.
std::string LastSegment(const std::string& key)
{
    const auto split = key.rfind(Core::Property::SEPARATOR);
    return split == std::string::npos ? key : key.substr(split + Core::Property::SEPARATOR.size());
}

// Values that mean "as the source" or "not configured": a correction keeps them. Frame rates of
// 0/1 (unset) and MARK_USE_ORIGINAL_FRAMERATE (-1/1) have no positive numerator.
bool IsUnsetValue(const std::string& key, const Core::Property& node)
{
    using Type = Core::Property::Type;
    const std::string tag = LastSegment(key);
    if (tag == IFormatCodecVideo::TAG_FPS)
        return node.GetType() == Type::Rational && node.GetRational().numerator() <= 0;
    if (tag == IFormatCodecVideo::TAG_PIXEL_FORMAT)
        return node.GetType() == Type::Int64 && node.GetInt64() == PIX_FMT_NONE;
    if (tag == IFormatCodecAudio::TAG_SAMPLE_RATE)
        return node.GetType() == Type::Int64 && node.GetInt64() == -1;
    if (tag == IFormatCodecAudio::TAG_SAMPLE_FORMAT)
        return node.GetType() == Type::String
               && (node.GetString().empty() || node.GetString() == SampleFmtRecord::Find(SAMPLE_FMT_NONE).name);
    if (tag == IFormatCodecAudio::TAG_LAYOUT)
        return node.GetType() == Type::String && node.GetString() == IFormatCodecAudio::TAG_CH_LAYOUT_UNKNOWN;
    return false;
}
}

DataHelper::DataHelper(Core::Property property, Constraints constraints, Rules rules)
    : m_property(std::move(property)), m_constraints(std::move(constraints)), m_rules(std::move(rules))
{
}

void DataHelper::Correct(Core::Property& description) const
{
    for (const auto& [key, constraint] : m_constraints)
    {
        if (!constraint)
            continue;
        if (!description.ChildExists(key))
            continue;
        Core::Property& node = description[key];
        if (!IsUnsetValue(key, node))
            CorrectValue(node, *constraint);
    }
}

void CorrectValue(Core::Property& node, const IPropertyConstraint& constraint)
{
    if (!node.IsValue())
        return;
    if (const auto* range = dynamic_cast<const RangeConstraint*>(&constraint))
        ClampToRange(node, *range);
    else if (const auto* list = dynamic_cast<const ValueListConstraint*>(&constraint))
        MoveIntoList(node, *list);
}
}
