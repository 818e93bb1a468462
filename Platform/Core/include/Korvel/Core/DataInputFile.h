#pragma once

// Input from a file. A file that cannot be opened or read throws Korvel::Core::IOException
// carrying Korvel::TagFilename.

#include <boost/intrusive_ptr.hpp>

#include <Korvel/Core/IDataInput.h>

namespace Korvel::Core
{

class DataInputFile : public virtual IDataInput
{
public:
    using Ptr = boost::intrusive_ptr<DataInputFile>;

    static Ptr Create(const ioPath& path);
};

} // namespace Korvel::Core
