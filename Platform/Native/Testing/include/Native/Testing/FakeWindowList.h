#pragma once

#include "Native/WindowList.h"

#include <mutex>

namespace Native::Testing
{
// Windows kept in front-to-back order; Add puts a window at the back.
class FakeWindowList : public IWindowList
{
public:
    boost::intrusive_ptr<__CFDictionary> Add(std::uint32_t number, const CGRect& bounds, int ownerPid,
                                             const std::string& ownerName, const std::string& windowName = {});
    void Remove(std::uint32_t number);
    void Clear();

    std::vector<CFDictionaryPtr> OnScreenFrontToBack() override;
    std::vector<CFDictionaryPtr> AboveWindow(std::uint32_t number) override;
    CFDictionaryPtr Describe(std::uint32_t number) override;
    bool Exists(std::uint32_t number) override;

private:
    std::mutex m_mutex;
    std::vector<boost::intrusive_ptr<__CFDictionary>> m_windows;
};
}
