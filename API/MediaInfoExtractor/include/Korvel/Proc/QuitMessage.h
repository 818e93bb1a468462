#pragma once

#include <Korvel/Proc/IMediaInfoExtractorMessage.h>

namespace Korvel::Proc
{
// The request to quit: type 1, always the last message.
class QuitMessage : public virtual IMediaInfoExtractorMessage
{
    KORVEL_REFCOUNT_IMPL

public:
    QuitMessage() = default;

    int GetType() const override { return TYPE_QUIT; }
    bool IsLastMessage() const override { return true; }
};
}
