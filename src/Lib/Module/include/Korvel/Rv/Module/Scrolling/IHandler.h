#pragma once

#include "Korvel/Rv/Module/IHandler.h"

namespace Korvel::Rv::Module::Scrolling
{
class IHandler : public virtual Module::IHandler
{
public:
    ~IHandler() override;

    // Leaves the module for the launcher.
    virtual void CloseRequest() = 0;
    // Leaves the module for the editor.
    virtual void EditorRequest() = 0;
};
}
