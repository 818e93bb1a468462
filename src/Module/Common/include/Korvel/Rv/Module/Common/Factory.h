#pragma once

#include <memory>

class QDialog;

namespace Hypodermic
{
class Container;
}

namespace Korvel::Rv
{
class SettingsController;
}

namespace Korvel::Rv::UI
{
class SettingsDialog;
}

namespace Korvel::Rv::Module::Common
{
// Builds the common module's windows from the container; each window gets its collaborators
// at the moment it is built. A failed resolution throws and builds nothing.
class Factory
{
public:
    explicit Factory(const std::shared_ptr<Hypodermic::Container>& container);
    ~Factory();

    // A new settings dialog, not shown yet, with the current parent; the caller owns it.
    UI::SettingsDialog* CreateSettingsDialog() const;
    // A new about box; the caller owns it.
    QDialog* CreateAboutDialog() const;
    std::shared_ptr<SettingsController> GetSettingsController() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
}
