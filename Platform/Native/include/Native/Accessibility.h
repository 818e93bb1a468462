#pragma once

// Accessibility elements. Linux has no accessibility API the picking code could use today, so
// the production backend answers every query with "cannot complete", and the callers fall
// back to whole windows. Tests install an in-memory element tree (FakeAccessibilityTree).
// Every function here belongs on the GUI thread.

#include "Native/CGCompat.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using AXError = std::int32_t;
using CFStringRef = const char*;
using CFIndex = long;

constexpr AXError kAXErrorSuccess = 0;
constexpr AXError kAXErrorFailure = -25200;
constexpr AXError kAXErrorIllegalArgument = -25201;
constexpr AXError kAXErrorInvalidUIElement = -25202;
constexpr AXError kAXErrorCannotComplete = -25204;
constexpr AXError kAXErrorAttributeUnsupported = -25205;
constexpr AXError kAXErrorAPIDisabled = -25211;
constexpr AXError kAXErrorNoValue = -25212;

constexpr CFStringRef kAXRoleAttribute = "AXRole";
constexpr CFStringRef kAXParentAttribute = "AXParent";
constexpr CFStringRef kAXChildrenAttribute = "AXChildren";
constexpr CFStringRef kAXTitleAttribute = "AXTitle";
constexpr CFStringRef kAXPositionAttribute = "AXPosition";
constexpr CFStringRef kAXSizeAttribute = "AXSize";
constexpr CFStringRef kAXWindowRole = "AXWindow";
constexpr CFStringRef kAXScrollAreaRole = "AXScrollArea";
constexpr CFStringRef kAXTextAreaRole = "AXTextArea";
constexpr CFStringRef kAXImageRole = "AXImage";
constexpr CFStringRef kAXButtonRole = "AXButton";
constexpr CFStringRef kAXApplicationRole = "AXApplication";

// An accessibility element; backends derive their own handles from it.
struct __AXUIElement : Native::RefCounted
{
    // What the handle stands for: handles of one element give the same key, so that a walk
    // over another program's tree notices when it comes back to an element it has seen.
    virtual const void* Identity() const { return this; }
};

// A list of elements, as a multi-value attribute gives it.
struct __CFArray : Native::RefCounted
{
    std::vector<boost::intrusive_ptr<const __AXUIElement>> elements;
};

using AXUIElementPtr = boost::intrusive_ptr<const __AXUIElement>;
using CFArrayPtr = boost::intrusive_ptr<const __CFArray>;

inline CFIndex CFArrayGetCount(const __CFArray* array) { return array ? static_cast<CFIndex>(array->elements.size()) : 0; }

// One attribute value: a text, a point, a size or an element.
using AXValue = std::variant<std::monostate, std::string, CGPoint, CGSize, AXUIElementPtr>;

namespace Native
{
// How far a walk goes up or down another program's element tree. Real widget trees are far
// shallower; a tree that answers with a cycle stops here at the latest.
constexpr int kMaxElementTreeDepth = 64;
// How many elements one walk over a window's tree looks at, at most.
constexpr int kMaxElementsPerWalk = 20000;

class IAccessibilityBackend
{
public:
    virtual ~IAccessibilityBackend() = default;

    virtual AXUIElementPtr CreateApplication(int pid) = 0;
    virtual AXError ElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element) = 0;
    virtual AXError AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count) = 0;
    virtual AXError CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index,
                                        CFIndex maxValues, CFArrayPtr& values) = 0;
    virtual AXError CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value) = 0;
};

// Production backend: gives application handles, and kAXErrorCannotComplete with empty
// output for every query.
class NullAccessibilityBackend : public IAccessibilityBackend
{
public:
    AXUIElementPtr CreateApplication(int pid) override;
    AXError ElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element) override;
    AXError AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count) override;
    AXError CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index, CFIndex maxValues,
                                CFArrayPtr& values) override;
    AXError CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value) override;
};

// The backend the functions below use: the installed one, else a NullAccessibilityBackend.
std::shared_ptr<IAccessibilityBackend> AccessibilityBackend();
// Installs a backend (tests); null restores the production backend.
void SetAccessibilityBackend(std::shared_ptr<IAccessibilityBackend> backend);
}

// The system calls of the accessibility API, over the installed backend. They live in their
// own namespace so that wrappers with the same names and parameters elsewhere are not made
// ambiguous by argument-dependent lookup.
namespace Native::Ax
{
AXUIElementPtr AXUIElementCreateApplication(int pid);
AXError AXUIElementGetAttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count);
AXError AXUIElementCopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index,
                                       CFIndex maxValues, CFArrayPtr& values);
AXError AXUIElementCopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value);
AXError AXUIElementCopyElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element);
}
