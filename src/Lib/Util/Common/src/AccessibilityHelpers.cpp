#include "Common/PlatformHelpers.h"

#include <cstring>
#include <set>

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

// Walks from an element up through its parents. Another program answers the parents, so the
// walk ends after a bounded number of steps and where an element comes round a second time.
class AncestorWalk
{
public:
    explicit AncestorWalk(const AXUIElementPtr& start) : m_current(start) { Note(m_current); }
    const AXUIElementPtr& Current() const { return m_current; }
    bool Up()
    {
        if (!m_current || ++m_steps > Native::kMaxElementTreeDepth)
            return false;
        m_current = ReadParent(m_current);
        return Note(m_current);
    }

private:
    bool Note(const AXUIElementPtr& element)
    {
        if (element && !m_seen.insert(element->Identity()).second)
            m_current.reset();
        return static_cast<bool>(m_current);
    }

    AXUIElementPtr m_current;
    std::set<const void*> m_seen;
    int m_steps = 0;
};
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
    AncestorWalk walk(element);
    for (bool more = static_cast<bool>(walk.Current()); more; more = walk.Up())
    {
        std::string role;
        if (!ReadRole(walk.Current(), role))
            return nullptr;
        for (CFStringRef wanted : roles)
            if (wanted && role == wanted)
                return walk.Current();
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
    for (AncestorWalk walk(element); walk.Up();)
    {
        const QRect cropped = rect.intersected(GetElementQRect(walk.Current()));
        if (!cropped.isNull())
            rect = cropped;
    }
    return rect;
}
}
