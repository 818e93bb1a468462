#pragma once

#include "Native/Accessibility.h"

#include <QRect>

#include <memory>
#include <string>

namespace Native::Testing
{
// An in-memory element tree. Hit tests find the deepest element containing the point,
// earlier children first, in the application's windows or in the one element asked. Counts live handles so tests can check every one was released.
class FakeAccessibilityTree : public IAccessibilityBackend
{
public:
    FakeAccessibilityTree();
    ~FakeAccessibilityTree() override;

    // Returns the node id of the application of `pid`.
    int App(int pid);
    // Adds a child; an empty rectangle means the element has no position and size.
    int Add(int parent, const std::string& role, const std::string& title, const QRect& rect);
    // Makes an existing node a further child of `parent` (its own parent stays): with an
    // ancestor as the child, the children form a cycle.
    void Link(int parent, int child);
    // Changes what "AXParent" answers for `node`: with a descendant, the parents form a cycle.
    void SetParent(int node, int parent);
    // Makes reading the attribute of a node fail.
    void FailAttribute(int node, const std::string& attribute);
    AXUIElementPtr Handle(int node);
    int NodeOf(const AXUIElementPtr& element) const;
    int LiveHandles() const;

    AXUIElementPtr CreateApplication(int pid) override;
    AXError ElementAtPosition(const AXUIElementPtr& application, float x, float y, AXUIElementPtr& element) override;
    AXError AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count) override;
    AXError CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index, CFIndex maxValues,
                                CFArrayPtr& values) override;
    AXError CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value) override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
}
