#pragma once

#include <string>
#include <vector>

namespace Korvel::Core::StackDebugInfo
{
// Marks a scope of the current thread (the program's main, a worker's loop, ...) for
// diagnostics: while a Descr lives, its text is on the calling thread's descriptor stack,
// which crash and diagnostic code can print. Build it on the stack of the thread it marks:
//
//     Korvel::Core::StackDebugInfo::Descr scope(__FILE__, "Thread");
class Descr
{
public:
    Descr(std::string sourceFile, std::string kind);
    Descr(const Descr&) = delete;
    Descr& operator=(const Descr&) = delete;
    ~Descr();

    const std::string& SourceFile() const noexcept { return m_sourceFile; }
    const std::string& Kind() const noexcept { return m_kind; }
    // "<kind> (<file name>)", e.g. "main (main.cpp)".
    std::string Text() const;

private:
    std::string m_sourceFile;
    std::string m_kind;
};

// The texts of the calling thread's live descriptors, outermost first.
std::vector<std::string> Stack();
// The innermost descriptor's text of the calling thread, empty when there is none.
std::string Current();
// The calling thread's stack joined with " > ", empty when there is none.
std::string Describe();
}
