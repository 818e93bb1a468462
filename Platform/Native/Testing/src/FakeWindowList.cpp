#include "Native/Testing/FakeWindowList.h"

#include <algorithm>

namespace Native::Testing
{
boost::intrusive_ptr<__CFDictionary> FakeWindowList::Add(std::uint32_t number, const CGRect& bounds, int ownerPid,
                                                         const std::string& ownerName, const std::string& windowName)
{
    boost::intrusive_ptr<__CFDictionary> d(new __CFDictionary);
    d->number = number;
    d->frame = number;
    d->bounds = bounds;
    d->ownerPid = ownerPid;
    d->ownerName = ownerName;
    d->wmClass = ownerName;
    d->windowName = windowName;
    d->windowType = "normal";
    d->onScreen = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_windows.push_back(d);
    return d;
}

void FakeWindowList::Remove(std::uint32_t number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), [number](const auto& d) { return d->number == number; }),
                    m_windows.end());
}

void FakeWindowList::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_windows.clear();
}

std::vector<CFDictionaryPtr> FakeWindowList::OnScreenFrontToBack()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CFDictionaryPtr> result;
    for (const auto& d : m_windows)
        if (d->onScreen)
            result.push_back(d);
    return result;
}

std::vector<CFDictionaryPtr> FakeWindowList::AboveWindow(std::uint32_t number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CFDictionaryPtr> result;
    for (const auto& d : m_windows)
    {
        if (d->number == number)
            return result;
        if (d->onScreen && d->windowType != "desktop")
            result.push_back(d);
    }
    return {};
}

CFDictionaryPtr FakeWindowList::Describe(std::uint32_t number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& d : m_windows)
        if (d->number == number)
            return d;
    return nullptr;
}

bool FakeWindowList::Exists(std::uint32_t number)
{
    return Describe(number) != nullptr;
}
}
