#pragma once

// Recordings made with ffmpeg for the project streams tests: a described recording names a camera
// ("pip") and a second sound source ("other") in sibling files.

#include <Lumetra/Testing/MediaFixtures.h>

#include <QStringList>

#include <fstream>
#include <string>

namespace RecordingFixtures
{
inline const std::string DESCRIPTION =
    R"({"rvmp":{"stream_infos":[{"group":"primary","name":"Screen","scale_factor":1,"type":"video"},)"
    R"({"group":"pip","name":"Camera","pip_position":"BottomRight","pip_scale":0.25,"scale_factor":1,"type":"video"},)"
    R"({"group":"primary","name":"Microphone","type":"audio"},{"group":"other","name":"System","type":"audio"}],)"
    R"("version":"1.0"}})";

// The fixture file `name` in the test folder, made by ffmpeg from `arguments` unless it exists;
// empty when ffmpeg failed.
inline std::string Make(const std::string& name, const QStringList& arguments)
{
    const std::string path = MediaFixtures::Folder() + "/" + name;
    if (!std::ifstream(path).good() && !MediaFixtures::RunFfmpeg(arguments, path))
        return std::string();
    return path;
}
}
