/*
 * Keeps one current project and creates, loads, drops and deletes project files around it.
 * CreateProject checks its arguments, makes the folder and reserves an empty file before the
 * project becomes current; LoadProject takes an existing file instead. When either throws for a
 * refused path, the previous project stays current. The current project and the path of its empty
 * reservation change together under one mutex, which is not held while files are touched.
 * Deletions go through the file manager, while the reservation is made directly by ReserveFile.
 */
#include "Korvel/Rv/Project/ProjectManager.h"

#include "ProjectFiles.h"

#include "Korvel/Exception.h"
#include "Korvel/NotNull.h"
#include "Korvel/Rv/Project/Project.h"

#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <mutex>
#include <stdexcept>
#include <utility>

namespace Korvel::Rv
{
namespace
{
const char* const DEFAULT_EXTENSION = ".mkv";

// A name that stays inside the folder it is joined to.
bool IsPlainFileName(const std::string& name)
{
    // A slash would let the name reach another folder, and a NUL would cut it short in the C call
    // that opens the file.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
           && name.find('\0') == std::string::npos;
}

// "" becomes ".mkv", "mp4" becomes ".mp4" and ".webm" stays as it is. A lone "." also stays, and
// CreateProject then refuses it through IsPlainFileName.
std::string NormalizedExtension(const std::string& extension)
{
    if (extension.empty())
        return DEFAULT_EXTENSION;
    return extension.front() == '.' ? extension : "." + extension;
}

// The caller picks the exception type, which must be constructible from a path. Being noreturn, it
// lets the failing cases of the switch in CreateProject end without a break.
template <class E>
[[noreturn]] void ThrowProjectException(const Korvel::ioPath& path, const std::string& description)
{
    boost::throw_exception(Korvel::AddStack(E(path) << Korvel::TagDescription(description)),
                           BOOST_CURRENT_LOCATION);
}

// Refuses an empty function at construction; calling one later would throw std::bad_function_call
// in the middle of an operation.
ProjectTypeFunction Checked(ProjectTypeFunction projectType)
{
    if (!projectType)
        throw std::logic_error("ProjectManager needs a project type function");
    return projectType;
}
}

// State shared by the manager's methods. The mutex guards current and reservedPath; fileManager
// and projectType are set once and read without it.
struct ProjectManager::Impl
{
    Impl(std::shared_ptr<IFileManager> manager, ProjectTypeFunction type)
        : fileManager(std::move(manager))
        , projectType(Checked(std::move(type)))
    {
    }

    // Replaces both fields under one lock, so a reservation is not paired with another project.
    // The former project's files stay untouched.
    void SetCurrent(std::shared_ptr<IProject> project, Korvel::ioPath reservation)
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = std::move(project);
        reservedPath = std::move(reservation);
    }

    // Forgets the current project; returns it with the path of its empty reservation, if any.
    std::pair<std::shared_ptr<IProject>, Korvel::ioPath> TakeCurrent()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::pair<std::shared_ptr<IProject>, Korvel::ioPath> taken(std::move(current), std::move(reservedPath));
        current.reset();
        // A moved-from path has no guaranteed value, so it is cleared explicitly.
        reservedPath.clear();
        return taken;
    }

    // Deletes a file (or link) through the file manager. A path where nothing is counts as
    // deleted; a folder is never deleted.
    bool RemoveFile(const Korvel::ioPath& path)
    {
        if (!Details::IsFileOrLink(path))
        {
            std::error_code error;
            if (!std::filesystem::exists(std::filesystem::symlink_status(path.std_path(), error)))
                return true;
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": not a file, left alone: " << path.utf8string();
            return false;
        }
        if (fileManager->Remove(path))
            return true;
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": can not delete " << path.utf8string();
        return false;
    }

    // Goes on to the next sibling when one can not be deleted; RemoveFile logs the failure and the
    // callers do not learn of it.
    void RemoveSiblings(const IProject& project)
    {
        for (const Korvel::ioPath& sibling : Details::SiblingOutputFiles(project))
            RemoveFile(sibling);
    }

    ProjectType TypeOf(const Korvel::ioPath& path) const { return projectType(path); }

    Korvel::NotNull<std::shared_ptr<IFileManager>> fileManager;
    ProjectTypeFunction projectType;

    mutable std::mutex mutex;
    std::shared_ptr<IProject> current;
    // The current project's file while it is still the empty file CreateProject reserved.
    Korvel::ioPath reservedPath;
};

ProjectManager::ProjectManager(std::shared_ptr<IFileManager> fileManager, ProjectTypeFunction projectType)
    : m_impl(new Impl(std::move(fileManager), std::move(projectType)))
{
}

ProjectManager::~ProjectManager() = default;

std::shared_ptr<IProject> ProjectManager::CreateProject(const Korvel::ioPath& folder, const std::string& name,
                                                        const std::string& extension)
{
    const std::string fileExtension = NormalizedExtension(extension);
    // Joined before the checks because the exceptions below carry it, even when the folder or name
    // is refused.
    const Korvel::ioPath path = folder / (name + fileExtension);

    if (folder.empty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": no folder given for project \"" << name << "\"";
        ThrowProjectException<IProject::CanNotCreateDirForProjectException>(path, "No folder for the project");
    }
    // The extension is checked too: "a/b" would become ".a/b" and bring in a subfolder.
    if (!IsPlainFileName(name) || !IsPlainFileName(fileExtension))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": invalid project file name: " << path.utf8string();
        ThrowProjectException<IProject::CanNotCreateProjectFileException>(path, "Invalid project file name");
    }
    if (!folder.is_directory() && !m_impl->fileManager->CreateDirectories(folder))
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": can not create folder " << folder.utf8string();
        ThrowProjectException<IProject::CanNotCreateDirForProjectException>(path,
                                                                            "Can not create the project folder");
    }

    std::string error;
    switch (Details::ReserveFile(path, error))
    {
    case Details::ReserveResult::Created:
        break;
    case Details::ReserveResult::AlreadyExists:
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": project already exists: " << path.utf8string();
        ThrowProjectException<IProject::ProjectAlreadyExistsException>(path, "The project already exists");
    case Details::ReserveResult::Failed:
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": can not create " << path.utf8string() << ": " << error;
        ThrowProjectException<IProject::CanNotCreateProjectFileException>(
            path, "Can not create the project file: " + error);
    }

    auto project = std::make_shared<Project>(path);
    // Reached only once the file exists. The path is also stored as the reservation, which lets
    // DropProject recognise a file nothing was written to.
    m_impl->SetCurrent(project, path);
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.utf8string();
    return project;
}

std::shared_ptr<IProject> ProjectManager::GetCurrentProject() const
{
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->current;
}

// Takes the project out first, so GetCurrentProject no longer returns it while its files are being
// deleted; failed deletions are logged and do not bring it back. Without deleteFiles, a reserved
// file still at 0 bytes is removed, while one with recorded data stays.
void ProjectManager::DropProject(bool deleteFiles)
{
    const auto [project, reservation] = m_impl->TakeCurrent();
    if (!project)
        return;
    const Korvel::ioPath path = project->GetFilePath();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.utf8string() << (deleteFiles ? ", deleting its files" : "");
    if (deleteFiles)
    {
        m_impl->RemoveFile(path);
        m_impl->RemoveSiblings(*project);
    }
    else if (reservation == path && Details::IsEmptyRegularFile(path))
    {
        // Nothing was recorded: the empty reservation would only show up as a broken item.
        m_impl->RemoveFile(path);
    }
}

std::shared_ptr<IProject> ProjectManager::LoadProject(const Korvel::ioPath& path)
{
    if (m_impl->TypeOf(path) == ProjectType::Unknown)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": not a project type: " << path.utf8string();
        ThrowProjectException<IProject::Exception>(path, "Unsupported project type");
    }
    const std::string reason = Details::WhyNotLoadable(path);
    if (!reason.empty())
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": can not load " << path.utf8string() << ": " << reason;
        ThrowProjectException<IProject::Exception>(path, "Can not load project: " + reason);
    }
    auto project = std::make_shared<Project>(path);
    // The empty reservation marks the file as not created here, so DropProject(false) leaves it on
    // disk.
    m_impl->SetCurrent(project, Korvel::ioPath());
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.utf8string();
    return project;
}

// Forgets the current project and its reservation without deleting anything; an empty reserved
// file stays on disk.
void ProjectManager::Reset()
{
    m_impl->TakeCurrent();
}

// If the project's own file can not be deleted, the result is false and the project stays current.
// A file that is already gone counts as deleted, and siblings that can not be deleted do not
// change the result.
bool ProjectManager::DeleteCurrentProject(bool withOutputFiles)
{
    const std::shared_ptr<IProject> project = GetCurrentProject();
    if (!project)
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": no current project";
        return false;
    }
    const Korvel::ioPath path = project->GetFilePath();
    LOG(INFO) << __PRETTY_FUNCTION__ << ": " << path.utf8string();
    if (!m_impl->RemoveFile(path))
        return false;
    if (withOutputFiles && IsVideo(path))
        m_impl->RemoveSiblings(*project);

    // The mutex was free during the deletion, so another thread may have set a new project by now;
    // only the one deleted here is cleared.
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (m_impl->current == project)
    {
        m_impl->current.reset();
        m_impl->reservedPath.clear();
    }
    return true;
}

// Returns a copy of the built-in list, whatever type function the manager was given; IsVideo asks
// that function instead.
std::vector<std::string> ProjectManager::GetVideoExtensions() const
{
    return GetVideoProjectExtensions();
}

std::vector<std::string> ProjectManager::GetScreenshotExtensions() const
{
    return GetScreenshotProjectExtensions();
}

bool ProjectManager::IsVideo(const Korvel::ioPath& path) const
{
    return m_impl->TypeOf(path) == ProjectType::Video;
}

bool ProjectManager::IsScreenshot(const Korvel::ioPath& path) const
{
    return m_impl->TypeOf(path) == ProjectType::Screenshot;
}

bool ProjectManager::IsVideoProject(const Korvel::ioPath& path) const
{
    return IsVideo(path);
}

bool ProjectManager::IsImageProject(const Korvel::ioPath& path) const
{
    return IsScreenshot(path);
}

bool ProjectManager::IsImageProject(const std::shared_ptr<const IProject>& project) const
{
    return project && IsScreenshot(project->GetFilePath());
}
}
