/*
 * Creates muxers that write to a file path, either from a file format or from a preset whose
 * format is first transferred to a new object. The preset route ends in the plain one, so both
 * clean up a failed creation alike.
 */
#include <Korvel/Core/FileMuxer.h>

#include <Korvel/Core/CoreManager.h>
#include <Korvel/Core/DataOutputFF.h>
#include <Korvel/Exception.h>

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Korvel::Core
{
boost::intrusive_ptr<Proc::IMuxer> CreateFileMuxer(const ioPath& path,
                                                   const boost::intrusive_ptr<Conf::IFormatFile>& formatFile)
{
    // Fetched before the output is created, so a failure here has nothing to discard.
    const auto muxerFactory = CoreManager::Instance().GetMuxerFactory();
    const boost::intrusive_ptr<DataOutputFF> output = DataOutputFF::Create(path);
    try
    {
        return muxerFactory->CreateMuxer(formatFile, output);
    }
    catch (...)
    {
        // A muxer that cannot be made leaves no empty file behind in the user's folder.
        output->DiscardReservation();
        // Passes the original exception on to the caller.
        throw;
    }
}

boost::intrusive_ptr<Proc::IMuxer> CreatePresetMuxer(const ioPath& path,
                                                     const boost::intrusive_ptr<const Conf::IPreset>& preset)
{
    if (!preset)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("No output preset")), BOOST_CURRENT_LOCATION);
    const boost::intrusive_ptr<Conf::IFormatFile> formatFile = Conf::IFormatFile::Create();
    // A preset without a file format is accepted; the muxer then gets the newly created format as
    // it is.
    if (const auto presetFormat = preset->GetFormatFile())
    {
        formatFile->SetProperty(presetFormat->GetProperty());
        formatFile->SetMetadata(presetFormat->GetMetadata());
    }
    return CreateFileMuxer(path, formatFile);
}
}
