#pragma once

namespace Korvel::Rv::UI
{
// A page of the settings dialog. Every page is also a QWidget (it derives from MFrame first).
class ISettingsTab
{
public:
    virtual ~ISettingsTab();
    // True when the page's current input may be committed; a page that refuses tells the user why.
    virtual bool ValidateSettings() = 0;
    // Loads every control of the page from the settings objects the page holds.
    virtual void RestoreSettings() = 0;
};
}
