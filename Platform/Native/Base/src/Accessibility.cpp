#include "Native/Accessibility.h"

#include <mutex>

namespace Native
{
namespace
{
struct ApplicationElement : __AXUIElement
{
    explicit ApplicationElement(int processId) : pid(processId) {}
    int pid;
};

std::mutex g_backendMutex;
std::shared_ptr<IAccessibilityBackend> g_backend;
}

AXUIElementPtr NullAccessibilityBackend::CreateApplication(int pid)
{
    return new ApplicationElement(pid);
}

AXError NullAccessibilityBackend::ElementAtPosition(const AXUIElementPtr&, float, float, AXUIElementPtr& element)
{
    element.reset();
    return kAXErrorCannotComplete;
}

AXError NullAccessibilityBackend::AttributeValueCount(const AXUIElementPtr&, CFStringRef, CFIndex& count)
{
    count = 0;
    return kAXErrorCannotComplete;
}

AXError NullAccessibilityBackend::CopyAttributeValues(const AXUIElementPtr&, CFStringRef, CFIndex, CFIndex,
                                                      CFArrayPtr& values)
{
    values.reset();
    return kAXErrorCannotComplete;
}

AXError NullAccessibilityBackend::CopyAttributeValue(const AXUIElementPtr&, CFStringRef, AXValue& value)
{
    value = std::monostate{};
    return kAXErrorCannotComplete;
}

std::shared_ptr<IAccessibilityBackend> AccessibilityBackend()
{
    std::lock_guard<std::mutex> lock(g_backendMutex);
    if (!g_backend)
        g_backend = std::make_shared<NullAccessibilityBackend>();
    return g_backend;
}

void SetAccessibilityBackend(std::shared_ptr<IAccessibilityBackend> backend)
{
    std::lock_guard<std::mutex> lock(g_backendMutex);
    g_backend = std::move(backend);
}
}

namespace Native::Ax
{
AXUIElementPtr AXUIElementCreateApplication(int pid)
{
    return Native::AccessibilityBackend()->CreateApplication(pid);
}

AXError AXUIElementGetAttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count)
{
    if (!element || !attribute)
        return kAXErrorIllegalArgument;
    return Native::AccessibilityBackend()->AttributeValueCount(element, attribute, count);
}

AXError AXUIElementCopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index,
                                       CFIndex maxValues, CFArrayPtr& values)
{
    if (!element || !attribute || index < 0 || maxValues < 0)
        return kAXErrorIllegalArgument;
    return Native::AccessibilityBackend()->CopyAttributeValues(element, attribute, index, maxValues, values);
}

AXError AXUIElementCopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value)
{
    if (!element || !attribute)
        return kAXErrorIllegalArgument;
    return Native::AccessibilityBackend()->CopyAttributeValue(element, attribute, value);
}

AXError AXUIElementCopyElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element)
{
    if (!application)
        return kAXErrorIllegalArgument;
    return Native::AccessibilityBackend()->ElementAtPosition(application, x, y, element);
}
}
