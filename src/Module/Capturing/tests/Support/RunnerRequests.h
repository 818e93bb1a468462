/*
 * Keeps the close request and the stop and cancel reports as strings in call order. The settings,
 * project, schedule, screenshot and action calls are accepted without a trace, so an empty list
 * does not prove that the module asked for nothing.
 */
#pragma once

#include "Korvel/Rv/Module/AbstractHandler.h"
#include "Korvel/Rv/Module/Capturing/IHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvel::Testing
{
// The runner's recording handler as the module sees it: notes every request.
class RunnerRequests : public Rv::Module::Capturing::IHandler, public Rv::Module::AbstractHandler
{
public:
    bool CloseRequest() override { return Note("CloseRequest"), true; }
    void OnCapturingStopped() override { Note("OnCapturingStopped"); }
    // The suffix tells this overload from the plain one; the two callbacks are neither run nor
    // kept.
    void OnCapturingStopped(const std::shared_ptr<Rv::IProject>&, std::function<void()>, std::function<void()>) override
    {
        Note("OnCapturingStopped(project)");
    }
    void OnCapturingCanceled() override { Note("OnCapturingCanceled"); }
    void ShowSettingsDialogPage(SettingsDialogPage) override {}
    void OpenProjectRequest(const ioPath&) override {}
    void OnExternalStimulusRecordSchedule() override {}
    void ScreenshotRequest() override {}
    void ProcessAction(const std::string&) override {}

    std::vector<std::string> requests;

private:
    void Note(const std::string& request) { requests.push_back(request); }
};
}
