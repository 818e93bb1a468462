#include "Native/Testing/FakeAccessibilityTree.h"

#include <atomic>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace Native::Testing
{
struct FakeAccessibilityTree::State
{
    struct Node
    {
        int parent = -1;
        int pid = 0;
        std::string role;
        std::string title;
        QRect rect;
        std::vector<int> children;
        std::set<std::string> failing;
    };
    std::vector<Node> nodes;
    std::map<int, int> applications;
    std::atomic<int> live{0};
};

namespace
{
struct FakeElement : __AXUIElement
{
    FakeElement(std::shared_ptr<FakeAccessibilityTree::State> s, int n) : state(std::move(s)), node(n) { ++state->live; }
    ~FakeElement() override { --state->live; }
    const void* Identity() const override { return &state->nodes[static_cast<std::size_t>(node)]; }
    std::shared_ptr<FakeAccessibilityTree::State> state;
    int node;
};

int DeepestAt(const FakeAccessibilityTree::State& state, int node, const QPoint& point, int depth = 0)
{
    if (depth < kMaxElementTreeDepth)
        for (int child : state.nodes[node].children)
            if (state.nodes[child].rect.contains(point))
                return DeepestAt(state, child, point, depth + 1);
    return node;
}
}

FakeAccessibilityTree::FakeAccessibilityTree() : m_state(std::make_shared<State>()) {}
FakeAccessibilityTree::~FakeAccessibilityTree() = default;

int FakeAccessibilityTree::App(int pid)
{
    auto found = m_state->applications.find(pid);
    if (found != m_state->applications.end())
        return found->second;
    State::Node node;
    node.pid = pid;
    node.role = kAXApplicationRole;
    m_state->nodes.push_back(node);
    const int id = static_cast<int>(m_state->nodes.size()) - 1;
    m_state->applications[pid] = id;
    return id;
}

int FakeAccessibilityTree::Add(int parent, const std::string& role, const std::string& title, const QRect& rect)
{
    State::Node node;
    node.parent = parent;
    node.pid = m_state->nodes[parent].pid;
    node.role = role;
    node.title = title;
    node.rect = rect;
    m_state->nodes.push_back(node);
    const int id = static_cast<int>(m_state->nodes.size()) - 1;
    m_state->nodes[parent].children.push_back(id);
    return id;
}

void FakeAccessibilityTree::Link(int parent, int child)
{
    m_state->nodes[parent].children.push_back(child);
}

void FakeAccessibilityTree::SetParent(int node, int parent)
{
    m_state->nodes[node].parent = parent;
}

void FakeAccessibilityTree::FailAttribute(int node, const std::string& attribute)
{
    m_state->nodes[node].failing.insert(attribute);
}

AXUIElementPtr FakeAccessibilityTree::Handle(int node)
{
    return new FakeElement(m_state, node);
}

int FakeAccessibilityTree::NodeOf(const AXUIElementPtr& element) const
{
    const auto* fake = dynamic_cast<const FakeElement*>(element.get());
    return fake && fake->state == m_state ? fake->node : -1;
}

int FakeAccessibilityTree::LiveHandles() const
{
    return m_state->live;
}

AXUIElementPtr FakeAccessibilityTree::CreateApplication(int pid)
{
    return Handle(App(pid));
}

AXError FakeAccessibilityTree::ElementAtPosition(const AXUIElementPtr& application, float x, float y,
                                                 AXUIElementPtr& element)
{
    element.reset();
    const int app = NodeOf(application);
    if (app < 0)
        return kAXErrorIllegalArgument;
    const QPoint point(static_cast<int>(x), static_cast<int>(y));
    if (m_state->nodes[app].role != kAXApplicationRole)
    {
        // Inside one window (or any element) only.
        if (!m_state->nodes[app].rect.contains(point))
            return kAXErrorNoValue;
        element = Handle(DeepestAt(*m_state, app, point));
        return kAXErrorSuccess;
    }
    for (int window : m_state->nodes[app].children)
        if (m_state->nodes[window].rect.contains(point))
        {
            element = Handle(DeepestAt(*m_state, window, point));
            return kAXErrorSuccess;
        }
    return kAXErrorNoValue;
}

AXError FakeAccessibilityTree::AttributeValueCount(const AXUIElementPtr& element, CFStringRef attribute, CFIndex& count)
{
    count = 0;
    const int node = NodeOf(element);
    if (node < 0)
        return kAXErrorInvalidUIElement;
    if (m_state->nodes[node].failing.count(attribute))
        return kAXErrorCannotComplete;
    if (std::strcmp(attribute, kAXChildrenAttribute) != 0)
        return kAXErrorAttributeUnsupported;
    count = static_cast<CFIndex>(m_state->nodes[node].children.size());
    return kAXErrorSuccess;
}

AXError FakeAccessibilityTree::CopyAttributeValues(const AXUIElementPtr& element, CFStringRef attribute, CFIndex index,
                                                   CFIndex maxValues, CFArrayPtr& values)
{
    values.reset();
    CFIndex count = 0;
    const AXError error = AttributeValueCount(element, attribute, count);
    if (error != kAXErrorSuccess)
        return error;
    if (index > count)
        return kAXErrorIllegalArgument;
    boost::intrusive_ptr<__CFArray> array(new __CFArray);
    const auto& children = m_state->nodes[NodeOf(element)].children;
    for (CFIndex i = index; i < count && i < index + maxValues; ++i)
        array->elements.push_back(Handle(children[static_cast<std::size_t>(i)]));
    values = array;
    return kAXErrorSuccess;
}

AXError FakeAccessibilityTree::CopyAttributeValue(const AXUIElementPtr& element, CFStringRef attribute, AXValue& value)
{
    value = std::monostate{};
    const int node = NodeOf(element);
    if (node < 0)
        return kAXErrorInvalidUIElement;
    const State::Node& n = m_state->nodes[node];
    if (n.failing.count(attribute))
        return kAXErrorCannotComplete;
    const std::string name = attribute;
    if (name == kAXRoleAttribute)
        value = n.role;
    else if (name == kAXTitleAttribute)
        value = n.title;
    else if (name == kAXParentAttribute)
    {
        if (n.parent < 0)
            return kAXErrorNoValue;
        value = Handle(n.parent);
    }
    else if (name == kAXPositionAttribute)
    {
        if (n.rect.isNull())
            return kAXErrorNoValue;
        value = CGPoint{static_cast<CGFloat>(n.rect.x()), static_cast<CGFloat>(n.rect.y())};
    }
    else if (name == kAXSizeAttribute)
    {
        if (n.rect.isNull())
            return kAXErrorNoValue;
        value = CGSize{static_cast<CGFloat>(n.rect.width()), static_cast<CGFloat>(n.rect.height())};
    }
    else
        return kAXErrorAttributeUnsupported;
    return kAXErrorSuccess;
}
}
