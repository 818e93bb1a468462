// Editing steps whose caller learns whether the engine took them.

#include "PhotoCoreImpl.h"

#include <Korvel/Index.h>

#include <thread>

namespace Korvel::PhotoCore
{
bool PhotoCoreImpl::TryApplyEffect(const EffectsSettings& effects, const Priorities& priorities)
{
    return ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), priorities);
}

bool PhotoCoreImpl::TryApplyEffect(const SettingsCore& change, const Priorities& priorities)
{
    return ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), change), priorities);
}

bool PhotoCoreImpl::WaitForStep()
{
    if (m_workerThreadId.load() == std::this_thread::get_id())
        return false;
    // A run has ended once its control thread has joined the worker and sent its last events:
    // its undo entry is closed and nothing of it reads the storage any more.
    return m_runs->WaitForIdle();
}
}
