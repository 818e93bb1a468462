#pragma once

#include "Korvel/Rv/Project/IProject.h"
#include "Korvel/ioPath.h"

#include <memory>
#include <string>
#include <vector>

namespace Korvel::Rv
{
// Keeps the one current project of the program: the recording being made, or the file the
// editor or a share has opened.
class IProjectManager
{
public:
    virtual ~IProjectManager() = default;

    // Makes `<folder>/<name><extension>` the current project (an empty extension means ".mkv"; a
    // missing dot is added). A missing folder is created with its parents. The project file is
    // reserved by creating it empty; an existing file is never opened or truncated.
    // Throws IProject::CanNotCreateDirForProjectException when the folder cannot be made,
    // IProject::ProjectAlreadyExistsException when the file (or anything else at its path)
    // exists, IProject::CanNotCreateProjectFileException when it cannot be created. Each carries
    // the project's path. On failure the current project is left as it was.
    virtual std::shared_ptr<IProject> CreateProject(const Korvel::ioPath& folder, const std::string& name,
                                                    const std::string& extension) = 0;

    // The current project; null when there is none.
    virtual std::shared_ptr<IProject> GetCurrentProject() const = 0;

    // Forgets the current project. With `deleteFiles` its file and its output files are deleted;
    // without, only a project file that is still the empty reservation of CreateProject is
    // deleted (nothing was recorded into it).
    virtual void DropProject(bool deleteFiles) = 0;

    // Makes the existing file at `path` the current project. Throws IProject::Exception (with
    // the path) when it is no project file this manager can open: missing, not a regular file,
    // unreadable, empty, or neither a video nor a screenshot. On failure the current project is
    // left as it was.
    virtual std::shared_ptr<IProject> LoadProject(const Korvel::ioPath& path) = 0;

    // Forgets the current project; no file is touched.
    virtual void Reset() = 0;

    // Deletes the current project's file for good and forgets the project. With
    // `withOutputFiles` the sibling output files of a video project ("_pip", "_other", "_video",
    // "_audio") go too. False when there is no current project or its file could not be
    // deleted; the project then stays current.
    virtual bool DeleteCurrentProject(bool withOutputFiles) = 0;

    // Lower-case extensions with their leading dot.
    virtual std::vector<std::string> GetVideoExtensions() const = 0;
    virtual std::vector<std::string> GetScreenshotExtensions() const = 0;

    // The project type of a path, from the path alone.
    virtual bool IsVideo(const Korvel::ioPath& path) const = 0;
    virtual bool IsScreenshot(const Korvel::ioPath& path) const = 0;
    // The same questions under the names the sharing targets use.
    virtual bool IsVideoProject(const Korvel::ioPath& path) const = 0;
    virtual bool IsImageProject(const Korvel::ioPath& path) const = 0;
    // Whether the project's file is a screenshot; false for null.
    virtual bool IsImageProject(const std::shared_ptr<const IProject>& project) const = 0;
};
}
