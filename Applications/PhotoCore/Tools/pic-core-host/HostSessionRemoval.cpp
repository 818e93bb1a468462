// The host's background-removal actions: a disc selected as the mask, the removal itself, the
// cut-out written out and the foreground baked into the picture.

#include "HostRemoval.h"
#include "HostSession.h"
#include "PictureFile.h"

#include <Korvel/PhotoCore/IPhotoCoreUndo.h>
#include <Korvel/PhotoCore/ShapeKinds.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>

namespace PicCoreHost
{
using namespace Korvel::PhotoCore;

namespace
{
// The last active foreground and its cut-out; a null frame when there is none.
std::pair<ShapeInfo, boost::intrusive_ptr<Korvel::Proc::IDataVideo>> LastForeground(IPhotoCore& engine)
{
    const std::vector<ShapeInfo> shapes = engine.GetShapeActiveItems(SHAPE_TYPE_FOREGROUND);
    // The empty pair lets callers test for a null frame instead of handling a missing foreground
    // separately.
    if (shapes.empty())
        return {};
    // This refers into the local list; the returned pair holds its own copy of the shape.
    const ShapeInfo& shape = shapes.back();
    return {shape, engine.GetShapeItemVideo(Index(shape->GetIndex()), NO_INDEX)};
}
}

void HostSession::SelectDisc(const std::string& text)
{
    const Disc disc = ParseDisc(text);
    const auto info = m_engine->GetVideoInfo(NO_INDEX);
    // ParseDisc lets no negative number through, so the casts keep the values. In a picture 640
    // wide, x may be 0 to 639. Only the centre is tested: a disc may reach past the border, and
    // the mask then holds the part inside the picture.
    if (std::uint32_t(disc.x) >= info.width || std::uint32_t(disc.y) >= info.height)
        throw HostFailure("the disc's centre " + std::to_string(disc.x) + "," + std::to_string(disc.y) +
                          " lies outside the " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                          " picture");
    // The engine reads selections from files: the disc goes through a new file of the session's
    // folder, made by this run alone.
    std::string path = (std::filesystem::path(m_options.folder) / "selection-XXXXXX.pgm").string();
    // Replaces the six X in path with a unique name and creates the file; 4 is the length of
    // ".pgm", which has to stay at the end. The descriptor is closed at once because WriteDiscMask
    // opens the file by its path.
    const int made = ::mkstemps(path.data(), 4);
    if (made < 0)
        throw HostFailure("cannot make a selection file in \"" + m_options.folder + "\"");
    ::close(made);
    // Taken before the load, to tell afterwards whether a new mask became current.
    const Index before = m_engine->GetCurrentMaskIndex();
    try
    {
        WriteDiscMask(disc, info.width, info.height, path);
        m_engine->LoadMask(path);
    }
    catch (...)
    {
        // The selection file is removed on failure as well as on success, so none piles up in the
        // session's folder.
        std::filesystem::remove(path);
        throw HostFailure("cannot select the disc: " + CurrentFailure());
    }
    std::filesystem::remove(path);
    // LoadMask may also report a problem as an event without throwing; the unchanged mask index is
    // tested last, as the case with no error to show.
    const std::string errors = ReportedErrors();
    if (!errors.empty())
        throw HostFailure("cannot select the disc: " + errors);
    if (m_engine->GetCurrentMaskIndex() == before)
        throw HostFailure("the disc selects nothing new");
    m_out << "selected: disc " << text << ", mask " << m_engine->GetCurrentMaskIndex() << std::endl;
}

void HostSession::RemoveBackground(const std::string& background)
{
    // The text is parsed before the engine is called, so a bad background throws UsageError and
    // leaves the picture as it was. RemovalStep asks for the step to be waited for, which the
    // check below relies on.
    m_engine->ApplyEffect(RemovalStep(ParseRemovalBackground(background)), {});
    if (LastStepFailed())
        throw HostFailure("the background removal failed: " + ReportedErrors());
    m_out << "removed background: " << Describe() << ", " << DescribeForeground() << std::endl;
}

std::string HostSession::DescribeForeground() const
{
    const auto [shape, frame] = LastForeground(*m_engine);
    if (!shape || !frame)
        return "no foreground";
    const auto info = frame->GetFrameInfo();
    char position[64];
    // Six decimals give the position a fixed form, such as "0.250000,0.500000", and the size limit
    // keeps the text within the buffer.
    std::snprintf(position, sizeof position, "%.6f,%.6f", shape->GetPosition().GetX(), shape->GetPosition().GetY());
    return "foreground " + std::to_string(info.width) + "x" + std::to_string(info.height) + " at " + position;
}

void HostSession::ExportForeground(const std::string& file)
{
    const auto [shape, frame] = LastForeground(*m_engine);
    // The frame is null when no foreground is active, and also when the engine has no video for
    // the one found.
    if (!frame)
        throw HostFailure("there is no foreground to export");
    WritePng(frame, file);
    m_out << "exported foreground: " << file << std::endl;
}

void HostSession::ApplyForeground()
{
    // This goes through the background engine and not ApplyEffect, so success is judged by
    // exceptions and reported errors, not by the completion of a step.
    try
    {
        m_engine->GetBackgroundEngine().ApplyForeground();
    }
    catch (...)
    {
        throw HostFailure("cannot apply the foreground: " + CurrentFailure());
    }
    const std::string errors = ReportedErrors();
    if (!errors.empty())
        throw HostFailure("cannot apply the foreground: " + errors);
    m_out << "applied foreground: " << Describe() << std::endl;
}
}
