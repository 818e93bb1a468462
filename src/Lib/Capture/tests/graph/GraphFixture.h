/*
 * Wires a real MediaCreator to the recording fakes and supplies the settings, project and inputs
 * that the graph tests share. A test changes settings or the fakes' sizes first, passes
 * SourceContext() to a build, and then reads the result from sources, encoders and muxers or
 * through Description.
 */
#pragma once

#include "GraphFakes.h"

#include "Capture/Graph/MediaCreator.h"
#include "Korvel/Rv/Project/Project.h"
#include "Lumetra/Testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

// A media creator over recording fakes, a project in a temporary folder and inputs to build with.
class GraphFixture : public ::testing::Test
{
protected:
    // The default member initializers have run by the time this body starts, so sources already
    // exists here.
    GraphFixture()
    {
        settings.video.codec = std::make_shared<Korvel::Rv::CodecSettingsH264>();
        sources->sizes["cam"] = QSize(1280, 720);
    }

    static Korvel::Rv::Provider Input(Korvel::Rv::DeviceTypeId type, const std::string& uid, const std::string& name)
    {
        Korvel::Rv::Provider provider;
        provider.type = type;
        provider.uid = uid;
        provider.name = name;
        return provider;
    }

    // Made anew from the current members on each call. The clock and overlays are null unless a
    // test sets them.
    Korvel::Rv::ICaptureSourceFactory::Context SourceContext()
    {
        return Korvel::Rv::ICaptureSourceFactory::Context{settings, clock, registry, overlays};
    }

    // The stream descriptions of the file that ends with `suffix` (e.g. "Rec.mkv", "Rec_pip.mkv").
    nlohmann::json Description(const std::string& suffix) const
    {
        // The first match in creation order wins. "Rec.mkv" does not match "/videos/Rec_pip.mkv",
        // which ends in "_pip.mkv". The length test comes first because the unsigned subtraction
        // would wrap for a short path.
        for (const auto& [path, metadata] : muxers->created)
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return nlohmann::json::parse(metadata)["rvmp"]["stream_infos"];
        // ADD_FAILURE marks the test as failed without leaving the function, so a null JSON value
        // can still be returned.
        ADD_FAILURE() << "no file " << suffix;
        return {};
    }

    Korvel::Rv::CaptureSettings settings;
    std::shared_ptr<Korvel::Rv::ICaptureClock> clock;
    Korvel::Rv::CaptureSourceRegistry registry;
    std::shared_ptr<Korvel::Rv::ICaptureOverlayManager> overlays;

    std::shared_ptr<GraphFakes::SourceFactory> sources = std::make_shared<GraphFakes::SourceFactory>();
    std::shared_ptr<GraphFakes::EncoderFactory> encoders = std::make_shared<GraphFakes::EncoderFactory>();
    std::shared_ptr<GraphFakes::MuxerFactory> muxers = std::make_shared<GraphFakes::MuxerFactory>();
    // Has to stay below the three factories: members are initialized in declaration order, and
    // this one copies their pointers.
    std::shared_ptr<Korvel::Rv::MediaCreator> creator =
        std::make_shared<Korvel::Rv::MediaCreator>(muxers, encoders, sources, nullptr, nullptr);
    Korvel::Rv::Project project{Korvel::ioPath("/videos/Rec.mkv")};

    const Korvel::Rv::Provider screen = Input(Korvel::Rv::Screen, "screen:0", "Screen");
    const Korvel::Rv::Provider screen2 = Input(Korvel::Rv::Screen, "screen:1", "Screen 2");
    const Korvel::Rv::Provider camera = Input(Korvel::Rv::WebCamera, "cam", "Cam");
    const Korvel::Rv::Provider system = Input(Korvel::Rv::SystemAudio, "sys", "System");
    const Korvel::Rv::Provider mic = Input(Korvel::Rv::InputDevice, "mic", "Mic");
};
