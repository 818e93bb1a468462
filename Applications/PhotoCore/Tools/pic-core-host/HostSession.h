#pragma once

// One photo engine for the host: opened on a picture or a saved session, and the host's actions
// run on it. Failures the engine reports (throw events, failed or dropped steps) become
// HostFailure exceptions with a message for the user.

#include "HostOptions.h"
#include "HostStrokes.h"

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>

namespace PicCoreHost
{
class HostFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class HostSession
{
public:
    // Opens the session; throws HostFailure when neither the session nor the picture opens.
    HostSession(const HostOptions& options, std::ostream& out);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void Run(const Action& action);

private:
    class Events;
    class Scene;

    std::string Describe() const;
    void Save(const std::string& file);
    // The background-removal actions (HostSessionRemoval.cpp).
    void SelectDisc(const std::string& disc);
    void RemoveBackground(const std::string& background);
    void ExportForeground(const std::string& file);
    void ApplyForeground();
    std::string DescribeForeground() const;
    // The painting and selection strokes (HostSessionStrokes.cpp).
    void Stroke(const std::string& stroke);
    void SaveMask(const std::string& file);
    // What the engine reported since the action began: its errors, one per line, and whether its
    // last editing step failed.
    std::string ReportedErrors() const;
    bool LastStepFailed() const;
    // The text of the exception being handled.
    static std::string CurrentFailure();

    const HostOptions& m_options;
    std::ostream& m_out;
    // Reference counted: the engine holds it as its progress controller.
    boost::intrusive_ptr<Events> m_events;
    std::unique_ptr<Scene> m_scene;
    Korvel::PhotoCore::IPhotoCore::Ptr m_engine;
    // The resolution the next steps carry; 0: none given.
    double m_resolution = 0;
    // The side of the strokes' brush, in pixels.
    std::uint32_t m_brushSize = 15;
    // The colour and opacity of the paint and clone strokes.
    StrokePaint m_paint;
};
}
