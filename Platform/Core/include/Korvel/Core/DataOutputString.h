#pragma once

// Output into a string in memory.

#include <string>

#include <boost/intrusive_ptr.hpp>

#include <Korvel/Core/IDataOutput.h>

namespace Korvel::Core
{

class DataOutputString : public virtual IDataOutput
{
public:
    using Ptr = boost::intrusive_ptr<DataOutputString>;

    // Writes into a string of its own.
    static Ptr Create();
    // Writes into *target, which the caller keeps alive as long as the output; its current
    // content is replaced. A null target means a string of its own.
    static Ptr Create(std::string* target);

    // The bytes written so far.
    virtual const std::string& GetString() const = 0;
};

} // namespace Korvel::Core
