#pragma once

#include <Korvel/Rv/Converting/ConvertationContext.h>
#include <Korvel/Rv/Sharing/AbstractSharingManager.h>

namespace Korvel::Rv
{
class ConvertationSettings;
class IConvertationSettingsController;
class IProjectStreamsBuilder;
class PathsSettings;
class ProjectManager;
}

namespace Korvel::Rv::Service::Sharing::KorvelCloud
{
// What a cloud share converts its source with: a screenshot into the screenshot format (with the
// screenshot quality for JPEG), a recording into MP4 at the recording's own frame size, frame
// rate, sample rate and channel layout.
class CloudShareRequest
{
public:
    CloudShareRequest(ProjectManager& projects, PathsSettings& paths, ConvertationSettings& convertation,
                      IConvertationSettingsController& controller, IProjectStreamsBuilder& streams);

    // The screenshot `source` into "<screenshots folder>/<stem>.<screenshot format>".
    ConvertationContext ForImage(const Korvel::ioPath& source) const;
    // The recording `source` into "<results folder>/<stem>.mp4", keeping the spans `cuts`. Loads the
    // recording as the current project; throws what loading or the preset storage throws.
    ConvertationContext ForVideo(const Korvel::ioPath& source, const AbstractSharingManager::CutIntervals& cuts) const;

private:
    ProjectManager& m_projects;
    PathsSettings& m_paths;
    ConvertationSettings& m_convertation;
    IConvertationSettingsController& m_controller;
    IProjectStreamsBuilder& m_streams;
};
}
