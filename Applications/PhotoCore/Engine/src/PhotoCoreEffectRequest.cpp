// Editing steps whose caller learns whether the engine took them.

#include "PhotoCoreImpl.h"

#include <Korvel/Index.h>

namespace Korvel::PhotoCore
{
bool PhotoCoreImpl::TryApplyEffect(const EffectsSettings& effects, const Priorities& priorities)
{
    return ApplyEffectImpl(IPhotoCore::PrepareFrameInfo(m_undo->GetSettings(NO_INDEX), effects), priorities);
}
}
