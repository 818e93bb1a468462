/*
 * Gives the protocol's messages a common base: GetType tells a receiver which concrete class it
 * holds, and IsLastMessage whether more messages follow for the same request.
 */
#pragma once

#include <Korvel/RefCount.h>

namespace Korvel::Proc
{
// One message of the media-information protocol.
class IMediaInfoExtractorMessage : public virtual IRefCountable
{
public:
    // Message type numbers.
    static constexpr int TYPE_EXTRACT_MEDIA_INFO = 0;
    static constexpr int TYPE_QUIT = 1;
    static constexpr int TYPE_MEDIA_INFO_EXTRACTED = 2;
    static constexpr int TYPE_ERROR = 3;

    ~IMediaInfoExtractorMessage() override = default;

    virtual int GetType() const = 0;
    virtual bool IsLastMessage() const = 0;
};
}
