#pragma once

#include <boost/intrusive_ptr.hpp>

namespace Korvel::Proc
{
// A filter that joins several input streams into one (the audio mixer: TIFilterJoin<IStreamAudio>).
// The object is itself the output stream.
template <class StreamT>
class TIFilterJoin : public virtual StreamT
{
public:
    // Adds an input with a level (100 = unity gain).
    virtual void AddInput(boost::intrusive_ptr<StreamT> input, int level) = 0;
};
}
