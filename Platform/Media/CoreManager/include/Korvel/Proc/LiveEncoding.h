#pragma once

namespace Korvel::Proc
{
// Encode option (a child of the codec description's TAG_CODEC_OPTIONS_ENCODE, bool) telling a
// video encoder that its frames come live from a capture and are encoded as they come: the
// encoder then keeps its delay and memory small (few threads, no frame held back) instead of
// encoding as fast as it can. The encoder reads it itself; it is not a codec option.
inline constexpr const char* ENCODE_OPTION_LIVE = "live";
}
