#pragma once

#include "Korvel/PropagateConstPtr.h"
#include "Korvel/Rv/IFileManager.h"
#include "Korvel/Rv/Project/IProjectManager.h"
#include "Korvel/Rv/Project/ProjectType.h"

#include <memory>

namespace Korvel::Rv
{
// IProjectManager over the file system. Files are created and tested directly; deletions go
// through the file manager so that its observers hear of them. The project type function
// decides IsVideo / IsScreenshot and which files LoadProject accepts.
// The current project is guarded, so it may be read from any thread; deletions call the file
// manager, and so its observers, on the calling thread.
class ProjectManager : public IProjectManager
{
public:
    // Throws std::logic_error for a null file manager or an empty type function.
    explicit ProjectManager(std::shared_ptr<IFileManager> fileManager,
                            ProjectTypeFunction projectType = &GetProjectTypeByExtension);
    ~ProjectManager() override;

    std::shared_ptr<IProject> CreateProject(const Korvel::ioPath& folder, const std::string& name,
                                            const std::string& extension) override;
    std::shared_ptr<IProject> GetCurrentProject() const override;
    void DropProject(bool deleteFiles) override;
    std::shared_ptr<IProject> LoadProject(const Korvel::ioPath& path) override;
    void Reset() override;
    bool DeleteCurrentProject(bool withOutputFiles) override;

    std::vector<std::string> GetVideoExtensions() const override;
    std::vector<std::string> GetScreenshotExtensions() const override;
    bool IsVideo(const Korvel::ioPath& path) const override;
    bool IsScreenshot(const Korvel::ioPath& path) const override;
    bool IsVideoProject(const Korvel::ioPath& path) const override;
    bool IsImageProject(const Korvel::ioPath& path) const override;
    bool IsImageProject(const std::shared_ptr<const IProject>& project) const override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
};
}
