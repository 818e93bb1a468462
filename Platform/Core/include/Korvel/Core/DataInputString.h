#pragma once

// Input from a string in memory. The bytes are copied at creation, so the input never refers
// to the caller's string afterwards.

#include <string>

#include <boost/intrusive_ptr.hpp>

#include <Korvel/Core/IDataInput.h>

namespace Korvel::Core
{

class DataInputString : public virtual IDataInput
{
public:
    using Ptr = boost::intrusive_ptr<DataInputString>;

    static Ptr Create(std::string text);
    // Reads a copy of *text; a null pointer gives an empty input.
    static Ptr Create(const std::string* text);

    virtual const std::string& GetString() const = 0;
};

} // namespace Korvel::Core
