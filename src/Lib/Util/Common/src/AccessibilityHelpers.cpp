#include "Common/PlatformHelpers.h"

#include <cstring>

namespace Korvel::Rv
{
namespace
{
bool ReadRole(const AXUIElementPtr& element, std::string& role)
{
    AXValue value;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXRoleAttribute, value) != kAXErrorSuccess)
        return false;
    const auto* text = std::get_if<std::string>(&value);
    if (!text)
        return false;
    role = *text;
    return true;
}

AXUIElementPtr ReadParent(const AXUIElementPtr& element)
{
    AXValue value;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXParentAttribute, value) != kAXErrorSuccess)
        return nullptr;
    const auto* parent = std::get_if<AXUIElementPtr>(&value);
    return parent ? *parent : nullptr;
}
}

AXError AXUIElementCopyAttributeValues(const boost::intrusive_ptr<const __AXUIElement>& element, CFStringRef attribute,
                                       boost::intrusive_ptr<const __CFArray>& values)
{
    CFIndex count = 0;
    if (Native::Ax::AXUIElementGetAttributeValueCount(element, attribute, count) != kAXErrorSuccess)
        count = 0;
    return AXUIElementCopyAttributeValues(element, attribute, 0, count, values);
}

AXError AXUIElementCopyAttributeValues(const boost::intrusive_ptr<const __AXUIElement>& element, CFStringRef attribute,
                                       long index, long maxValues, boost::intrusive_ptr<const __CFArray>& values)
{
    // The out-parameter adopts the new list and lets go of what it held.
    CFArrayPtr copied;
    const AXError error = Native::Ax::AXUIElementCopyAttributeValues(element, attribute, index, maxValues, copied);
    values = copied;
    return error;
}

AXError AXUIElementCopyElementAtPosition(boost::intrusive_ptr<const __AXUIElement> application, float x, float y,
                                         boost::intrusive_ptr<const __AXUIElement>& element)
{
    AXUIElementPtr found;
    const AXError error = Native::Ax::AXUIElementCopyElementAtPosition(application, x, y, found);
    element = found;
    return error;
}

boost::intrusive_ptr<const __AXUIElement> FindParentWithOneOfRoles(
    const boost::intrusive_ptr<const __AXUIElement>& element, const std::vector<CFStringRef>& roles)
{
    AXUIElementPtr current = element;
    while (current)
    {
        std::string role;
        if (!ReadRole(current, role))
            return nullptr;
        for (CFStringRef wanted : roles)
            if (wanted && role == wanted)
                return current;
        current = ReadParent(current);
    }
    return nullptr;
}

CGRect GetElementCGRect(const boost::intrusive_ptr<const __AXUIElement>& element)
{
    CGRect rect{};
    AXValue position;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXPositionAttribute, position) == kAXErrorSuccess)
        if (const auto* point = std::get_if<CGPoint>(&position))
            rect.origin = *point;
    AXValue size;
    if (Native::Ax::AXUIElementCopyAttributeValue(element, kAXSizeAttribute, size) == kAXErrorSuccess)
        if (const auto* extent = std::get_if<CGSize>(&size))
            rect.size = *extent;
    return rect;
}

QRect GetElementQRect(const boost::intrusive_ptr<const __AXUIElement>& element)
{
    return QRectFromCGRect(GetElementCGRect(element));
}

QRect GetElementQRectCroppedByParents(const boost::intrusive_ptr<const __AXUIElement>& element)
{
    QRect rect = GetElementQRect(element);
    for (AXUIElementPtr parent = ReadParent(element); parent; parent = ReadParent(parent))
    {
        const QRect cropped = rect.intersected(GetElementQRect(parent));
        if (!cropped.isNull())
            rect = cropped;
    }
    return rect;
}
}
