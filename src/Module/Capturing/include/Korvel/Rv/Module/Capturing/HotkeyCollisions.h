#pragma once

#include "Korvel/NotNull.h"
#include "Korvel/Rv/Module/Capturing/IChecker.h"

#include <memory>

namespace Korvel::App
{
class ILinksManager;
}

namespace Korvel::Rv
{
class GlobalHotkeyManager;
}

namespace Korvel::Rv::UI
{
class ParentProvider;
}

namespace Korvel::Rv::Module::Capturing
{
// Warns when a global hotkey of the program cannot be used because another program holds its
// keys. "Continue" lets the start go on with that hotkey inactive; "Change Shortcuts" opens the
// shortcuts page of the settings and refuses the start.
class HotkeyCollisions : public IChecker
{
public:
    // A null collaborator throws std::logic_error.
    HotkeyCollisions(const std::shared_ptr<GlobalHotkeyManager>& hotkeys,
                     const std::shared_ptr<App::ILinksManager>& links,
                     const std::shared_ptr<UI::ParentProvider>& parents);
    ~HotkeyCollisions() override;

    bool Check() override;

private:
    Korvel::NotNull<std::shared_ptr<GlobalHotkeyManager>> m_hotkeys;
    Korvel::NotNull<std::shared_ptr<App::ILinksManager>> m_links;
    Korvel::NotNull<std::shared_ptr<UI::ParentProvider>> m_parents;
};
}
