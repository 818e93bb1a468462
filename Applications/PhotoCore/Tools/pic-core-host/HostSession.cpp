/*
 * Drives one photo engine through a list of actions. The constructor opens the engine and attaches
 * two helpers to it: one collects its errors and the way steps end, the other supplies the picture
 * to draw. Run clears that record, carries out one action and, where the engine may fail, turns
 * what was recorded or thrown into a HostFailure; otherwise most actions print a line of result.
 * Resolution, brush, colour and opacity are only stored, for later actions to use.
 */
#include "HostSession.h"

#include "HostColour.h"
#include "HostSteps.h"
#include "PictureFile.h"
#include "SavedFormats.h"

#include <Korvel/PhotoCore/PhotoCoreException.h>
#include <Korvel/PhotoCore/SettingsCore.h>
#include <Korvel/PhotoUtil/FormatSettings.h>

#include <Korvel/Core/EventHandlerList.h>
#include <Korvel/Core/SyncExecutePolicy.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/exception/get_error_info.hpp>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <vector>

namespace PicCoreHost
{
using namespace Korvel;
using namespace Korvel::PhotoCore;

namespace
{
// Rethrows the stored exception to sort it by type. The library's own type is tried first, because
// it may carry a description, preferred to what(), and an error code: "bad file" with code 7
// becomes "bad file (code 7)". Anything that is not a standard exception ends as "unknown error".
std::string MessageOf(const boost::exception_ptr& exception)
{
    try
    {
        boost::rethrow_exception(exception);
    }
    catch (const Korvel::Exception& e)
    {
        const std::string* description = boost::get_error_info<TagDescription>(e);
        std::string text = description ? *description : std::string(e.what());
        if (const PhotoCoreError* code = GetPhotoCoreError(e))
            text += " (code " + std::to_string(static_cast<int>(*code)) + ")";
        return text;
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    catch (...)
    {
    }
    return "unknown error";
}

// Swap-file names that a later run in the same folder never reuses.
std::function<std::string()> SwapNames()
{
    // Process id and start time together tell runs apart, even when the system hands out the same
    // process id again.
    const auto run = std::to_string(::getpid()) + "-" +
                     std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    // The count lives in the closure, hence mutable; the first name ends in "-1", the next in
    // "-2".
    return [run, count = 0]() mutable { return "pic-core-host-" + run + "-" + std::to_string(++count); };
}

// A folder that already exists is used as it is, with its permissions untouched. A new one is made
// along with its missing parents, and the last folder of the path is then limited to its owner.
void MakeFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_directory(folder, error))
        return;
    if (!fs::create_directories(folder, error) || error)
        throw HostFailure("cannot make the folder \"" + folder + "\": " + error.message());
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
}
}

// The scene as the host draws it: the picture alone, nothing drawn over it.
class HostSession::Scene final : public IDrawable
{
public:
    explicit Scene(IPhotoCore& engine) : m_engine(engine) {}
    // The edges are the amounts to cut from each side: a picture 100 wide with left 10 and right
    // 20 comes out 70 wide. Without any cut the engine's frame is returned as it is, which may be
    // null.
    boost::intrusive_ptr<Proc::IDataVideo> Render(const Proc::CropInfo& edges) override
    {
        const auto picture = m_engine.GetVideoPure();
        if (!picture || (edges.left == 0 && edges.right == 0 && edges.top == 0 && edges.bottom == 0))
            return picture;
        const auto info = picture->GetFrameInfo();
        // Cuts that meet or cross leave nothing to show; this also keeps the width and height
        // computed below above zero.
        if (edges.left + edges.right >= info.width || edges.top + edges.bottom >= info.height)
            return nullptr;
        // Crop is called on a copy, not on the frame the engine handed out.
        auto region = picture->Copy(Proc::IDataVideo::COPY_SHARED);
        region->Crop(edges.left, edges.top, info.width - edges.left - edges.right, info.height - edges.top - edges.bottom);
        return region;
    }

private:
    IPhotoCore& m_engine;
};

// The engine's reports: throw events and how each step ended.
class HostSession::Events final : public ICoreEventHandler,
                                  public Core::EventHandlerList<Core::IProgressObserver, Core::SyncExecutePolicy>,
                                  public RefCounted<Core::IProgressController>
{
public:
    void ThrowEvent(const ThrowEventRecord& event) override
    {
        // The lock keeps a report from changing the list while Clear or Errors uses it on another
        // thread.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back((event.name.empty() ? std::string() : event.name + ": ") + MessageOf(event.exception));
    }
    void ApplicationEvent(const std::string&) override {}
    void SavedEvent(const SavedEventRecord&) override {}

    // Starts are skipped, so the value holds how the latest step ended, not that another one
    // began.
    void Notify(NotifyEvent event) override
    {
        if (event != NotifyStarted)
            m_lastCompletion = event;
    }
    void SetMaximum(long long) override {}
    void SetProgress(long long) override {}
    void IncProgress(long long) override {}
    // The host never asks the engine to break off a step.
    bool CheckForStop() const override { return false; }

    // Errors and completion are reset together, so both always speak of the same action.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.clear();
        m_lastCompletion = 0;
    }
    int LastCompletion() const { return m_lastCompletion; }
    // The errors reported since the last Clear, one per line.
    std::string Errors()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::string text;
        for (const std::string& error : m_errors)
            text += (text.empty() ? "" : "\n") + error;
        return text;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_errors;
    std::atomic<int> m_lastCompletion{0};
};

// Both options and out are kept as references and must outlive the session.
HostSession::HostSession(const HostOptions& options, std::ostream& out)
    : m_options(options), m_out(out), m_events(new Events)
{
    namespace fs = std::filesystem;
    MakeFolder(options.folder);
    const fs::path document = fs::path(options.folder) / (options.session + ".json");
    // Checked before the engine is created, so that a mistyped session name gets a message that
    // says what to do.
    if (options.picture.empty() && !fs::exists(document))
        throw HostFailure("there is no saved session \"" + options.session + "\" in \"" + options.folder +
                          "\"; name a picture with --open");

    IPhotoCore::Initializer init;
    init.versionNumber = options.sessionVersion;
    init.sessionId = options.session;
    // Joining with an empty name adds a closing separator: "/tmp/work" becomes "/tmp/work/". The
    // absolute path does not depend on later changes of the working directory.
    init.temporaryDir = (fs::absolute(options.folder) / "").string();
    init.filePath = options.picture;
    init.nameGenerator = SwapNames();
    try
    {
        // The event handler can only be registered once the engine exists, so a failure to open is
        // taken from the exception alone.
        m_engine = IPhotoCore::Create(init);
    }
    catch (...)
    {
        throw HostFailure("cannot open \"" + options.picture + "\": " + MessageOf(boost::current_exception()));
    }
    m_engine->RegisterCoreEventHandler(m_events.get());
    m_engine->SetProgressController(m_events.get());
    // Pictures come out in the formats the PNG writer takes.
    m_engine->SetOutputColorSpace(Korvel::Proc::SettingsColorspaceConverter({PIX_FMT_RGB24, PIX_FMT_BGRA, PIX_FMT_BGR0}, true));
    m_scene = std::make_unique<Scene>(*m_engine);
    m_engine->SetDrawable(m_scene.get());
    m_out << "opened: " << Describe() << std::endl;
}

HostSession::~HostSession()
{
    if (!m_engine)
        return;
    // The engine was given plain pointers to the events and the scene. They are detached first and
    // the engine is released while both still exist, so its shutdown does not call into either.
    m_engine->UnregisterCoreEventHandler(m_events.get());
    m_engine->SetProgressController(nullptr);
    m_engine->SetDrawable(nullptr);
    m_engine.reset();
}

std::string HostSession::Describe() const
{
    const auto info = m_engine->GetVideoInfo(NO_INDEX);
    // Gives, for example, "step 2, picture 640x480".
    return "step " + std::to_string(m_engine->GetCurrentIndex()) + ", picture " + std::to_string(info.width) + "x" +
           std::to_string(info.height);
}

void HostSession::Run(const Action& action)
{
    // The checks after each action read everything recorded since this point; without the reset,
    // an error of an earlier action would fail a later one.
    m_events->Clear();
    switch (action.kind)
    {
    case Action::Apply:
    {
        // Kept to notice a step that the engine drops without reporting a failure: the index is
        // then the same afterwards.
        const Index before = m_engine->GetCurrentIndex();
        SettingsCore step(StepEffect(action.value));
        // The completion is read as soon as ApplyEffect returns, so the step has to be finished by
        // then.
        step.effects.wait = true;
        if (m_resolution > 0)
            step.passThrough.resolution = m_resolution;
        m_engine->ApplyEffect(step, {});
        // Tested before the index, so that a failed step shows the engine's errors instead of
        // "changed nothing".
        if (m_events->LastCompletion() == Core::IProgressController::NotifyFailed)
            throw HostFailure("step " + action.value + " failed: " + m_events->Errors());
        if (m_engine->GetCurrentIndex() == before)
            throw HostFailure("step " + action.value + " changed nothing");
        m_out << "applied " << action.value << ": " << Describe() << std::endl;
        return;
    }
    case Action::Undo:
    case Action::Redo:
    {
        const bool undo = action.kind == Action::Undo;
        // Asking first gives a plain message when the history has no step in that direction.
        if (undo ? !m_engine->IsUndoEnabled() : !m_engine->IsRedoEnabled())
            throw HostFailure(undo ? "there is nothing to undo" : "there is nothing to redo");
        undo ? m_engine->Undo() : m_engine->Redo();
        // Errors the engine reports as events do not interrupt the call, so they are collected
        // afterwards.
        const std::string errors = m_events->Errors();
        if (!errors.empty())
            throw HostFailure(std::string(undo ? "undo" : "redo") + " failed: " + errors);
        m_out << (undo ? "undone: " : "redone: ") << Describe() << std::endl;
        return;
    }
    case Action::Set:
        m_engine->GetSerializeEngine()->Set(action.key, action.value);
        return;
    case Action::Get:
    {
        const auto settings = m_engine->GetSerializeEngine();
        // Tells a setting stored as empty text, printed as "key=", from one that was never stored.
        if (settings->Exists(action.key))
            m_out << action.key << "=" << settings->Get(action.key, std::string()) << std::endl;
        else
            m_out << action.key << " is not set" << std::endl;
        return;
    }
    case Action::SaveSession:
    {
        // Saving can fail in two ways, by an exception or by a reported event, and success is
        // printed only after both are ruled out.
        try
        {
            m_engine->SaveSession();
        }
        catch (...)
        {
            throw HostFailure("cannot save the session: " + MessageOf(boost::current_exception()));
        }
        const std::string errors = m_events->Errors();
        if (!errors.empty())
            throw HostFailure("cannot save the session: " + errors);
        m_out << "session saved: " << (std::filesystem::path(m_options.folder) / (m_options.session + ".json")).string()
              << std::endl;
        return;
    }
    case Action::Export:
        WritePng(m_engine->GetVideo(), action.value);
        m_out << "exported: " << action.value << std::endl;
        return;
    case Action::Resolution:
        m_resolution = std::stod(action.value);
        return;
    case Action::Save:
        Save(action.value);
        return;
    case Action::SelectDisc:
        SelectDisc(action.value);
        return;
    case Action::RemoveBackground:
        RemoveBackground(action.value);
        return;
    case Action::ExportForeground:
        ExportForeground(action.value);
        return;
    case Action::ApplyForeground:
        ApplyForeground();
        return;
    // Brush, colour and opacity do not touch the engine. Each value stays until the next action of
    // its kind replaces it, so its place among the actions matters.
    case Action::Brush:
        m_brushSize = std::uint32_t(std::stoul(action.value));
        return;
    case Action::Colour:
        // The value must already be a valid colour here, because the parsed result is used
        // directly.
        m_paint.colour = *ParseHexColour(action.value, false);
        return;
    case Action::Opacity:
        m_paint.opacity = std::stoi(action.value);
        return;
    case Action::Stroke:
        Stroke(action.value);
        return;
    case Action::SaveMask:
        SaveMask(action.value);
        return;
    }
}

std::string HostSession::ReportedErrors() const
{
    return m_events->Errors();
}

bool HostSession::LastStepFailed() const
{
    return m_events->LastCompletion() == Core::IProgressController::NotifyFailed;
}

// To be called inside a catch block, where there is a current exception. It gives the session's
// other source files the use of MessageOf, which is local to this one.
std::string HostSession::CurrentFailure()
{
    return MessageOf(boost::current_exception());
}

void HostSession::Save(const std::string& file)
{
    const std::optional<SavedFormat> format = SavedFormatOf(file);
    if (!format)
        throw HostFailure("cannot tell the format of \"" + file + "\"");
    IPhotoCoreIO& io = m_engine->GetIOEngine();
    // Starts from the engine's own save settings and replaces only what this save decides.
    SettingsSave settings = io.GetSaveSettings();
    settings.fileName = file;
    settings.fileExtension = format->extension;
    settings.codecId = format->codecId;
    // Makes the result below that of the finished save.
    settings.synchronous = true;
    // Both lists are emptied so that no entry from the engine's settings carries over; for a JPEG
    // the quality is then the only format setting.
    settings.processing.clear();
    settings.formatSettings.clear();
    if (format->jpeg)
        settings.formatSettings.push_back(new PhotoUtil::JpegFormatSettings(m_options.quality));
    settings.metadataSettings = io.GetMetadataSettings();
    const std::int32_t result = io.Save(settings);
    if (result != IPhotoCoreIO::SAVE_DONE)
        throw HostFailure("cannot save \"" + file + "\" (result " + std::to_string(result) + "): " + m_events->Errors());
    m_out << "saved: " << file << std::endl;
}
}
