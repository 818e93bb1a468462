#pragma once

// Output into a file.
//
// Mode::CreateNew (the default) creates the file and fails with IOException when it exists
// already, so no existing file is ever overwritten by accident.
// Mode::CreatePrivate is CreateNew for files that hold the user's pixels or text: the file is
// readable by its owner only (0600) and a symbolic link in its place is never followed.
// Mode::Replace writes a new file beside the target and, when Close succeeds, renames it over the
// target in one step: the old content stays intact until the new one is complete, and a failed
// write or close leaves the old file as it was.
//
// Every failure (open, write, seek, flush, close) throws Korvel::Core::IOException carrying
// Korvel::TagFilename. Call Close() where success matters; releasing the last reference of an
// open output closes it too, but can only log a failure there (and, in Replace mode, leaves the
// target untouched).

#include <boost/intrusive_ptr.hpp>

#include <Korvel/Core/IDataOutput.h>

namespace Korvel::Core
{

class DataOutputFile : public virtual IDataOutput
{
public:
    using Ptr = boost::intrusive_ptr<DataOutputFile>;

    enum class Mode
    {
        CreateNew,
        CreatePrivate,
        Replace,
    };

    static Ptr Create(const ioPath& path, Mode mode = Mode::CreateNew);
};

} // namespace Korvel::Core
