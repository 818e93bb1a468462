// Editing steps whose caller learns whether the engine took them.

#include "PhotoCoreImpl.h"

#include <Korvel/Index.h>

#include <chrono>
#include <thread>

namespace Korvel::PhotoCore
{
bool PhotoCoreImpl::TryApplyEffect(const EffectsSettings& effects, const Priorities& priorities)
{
    return ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), priorities);
}

bool PhotoCoreImpl::WaitForStep()
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_controlThreadId.load() == self || m_workerThreadId.load() == self)
        return false;
    // The busy flag is given back after the worker has been joined: its undo entry is closed.
    while (m_busy.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}
}
