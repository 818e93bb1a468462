#pragma once

#include <string>

namespace Korvel::App
{
// Told synchronously, on the thread that made the change, after the locale or theme changed.
class ILookAndFeelObserver
{
public:
    virtual ~ILookAndFeelObserver() = default;
    virtual void OnLocaleChanged(const std::string& locale) = 0;
    virtual void OnThemeChanged(const std::string& theme) = 0;
};
}
