#pragma once

#include <Korvel/Rv/GlobalHotkeyGuard.h>
#include <Korvel/Util/AlertBox.h>

#include <memory>

namespace Korvel::Rv::Module::Editing::UI
{
// Runs one of the editor's boxes, made with new, with the global hotkeys locked, and deletes it
// afterwards: a hotkey pressed while the box waits would leave the editor and destroy the window
// under the box. Other roads (the tray menu) may still destroy the box, or its parent with it,
// inside its loop: the answer is then NoButton, and the caller re-checks its own objects.
template <class Box>
QMessageBox::StandardButton ExecEditorBox(Box* box, const std::shared_ptr<GlobalHotkeyGuard>& hotkeys)
{
    // A copy: the guard's holder may be gone when the box returns.
    struct Lock
    {
        explicit Lock(std::shared_ptr<GlobalHotkeyGuard> guard) : guard(std::move(guard))
        {
            if (this->guard)
                this->guard->Lock();
        }
        ~Lock()
        {
            if (guard)
                guard->Unlock();
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        std::shared_ptr<GlobalHotkeyGuard> guard;
    } lock(hotkeys);
    return Korvel::Util::ExecAndDelete(box);
}
}
