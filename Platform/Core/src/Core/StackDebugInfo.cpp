/*
 * Keeps a per-thread list of descriptors for the scopes now active, for use in diagnostics.
 * Constructing a Descr appends its text and destroying it removes the entry; Stack, Current and
 * Describe read the calling thread's list, outermost entry first.
 */
#include "Korvel/Core/StackDebugInfo.h"

#include <algorithm>
#include <utility>

namespace Korvel::Core::StackDebugInfo
{
namespace
{
struct Entry
{
    const Descr* descriptor;
    // A copy made at construction, so readers do not have to go through the descriptor pointer.
    std::string text;
};

std::vector<Entry>& ThreadStack()
{
    thread_local std::vector<Entry> stack;
    return stack;
}

std::string FileName(const std::string& path)
{
    // Both separators count on any platform: "a/b\c.cpp" gives "c.cpp".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}

Descr::Descr(std::string sourceFile, std::string kind)
    : m_sourceFile(std::move(sourceFile))
    , m_kind(std::move(kind))
{
    ThreadStack().push_back({this, Text()});
}

Descr::~Descr()
{
    // Normally the innermost entry; a descriptor destroyed out of order or on another thread
    // removes only its own entry, if it is found.
    auto& stack = ThreadStack();
    auto found = std::find_if(stack.rbegin(), stack.rend(),
                              [this](const Entry& entry) { return entry.descriptor == this; });
    // The base() of a reverse iterator lies one element further on, so it is advanced once to
    // erase the entry found.
    if (found != stack.rend())
        stack.erase(std::next(found).base());
}

std::string Descr::Text() const
{
    if (m_sourceFile.empty())
        return m_kind;
    return m_kind + " (" + FileName(m_sourceFile) + ")";
}

std::vector<std::string> Stack()
{
    std::vector<std::string> texts;
    for (const Entry& entry : ThreadStack())
        texts.push_back(entry.text);
    return texts;
}

std::string Current()
{
    const auto& stack = ThreadStack();
    return stack.empty() ? std::string() : stack.back().text;
}

std::string Describe()
{
    std::string text;
    for (const Entry& entry : ThreadStack())
    {
        if (!text.empty())
            text += " > ";
        text += entry.text;
    }
    return text;
}
}
