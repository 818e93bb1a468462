#pragma once

#include "Korvel/Rv/Module/IHandler.h"

namespace Korvel
{
class ioPath;
}

namespace Korvel::Rv::Module::Screenshoting
{
class IHandler : public virtual Module::IHandler
{
public:
    ~IHandler() override;

    // Leaves the module for the launcher.
    virtual void CloseRequest() = 0;
    // Leaves the module for the editor.
    virtual void EditorRequest() = 0;
    // Leaves the module for the editor, which opens the given file.
    virtual void EditorRequest(const Korvel::ioPath& path) = 0;
};
}
