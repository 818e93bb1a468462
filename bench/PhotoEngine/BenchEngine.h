#pragma once

// The photo engine as the benchmark rows open it: on a decoded picture, as the application opens
// one, with its swap files in a folder of the row's own under the temporary folder.

#include <Korvel/PhotoCore/IPhotoCore.h>

#include <filesystem>
#include <string>

namespace PhotoEngineBench
{
// `folder` is made when missing and holds the engine's swap files; `filePath` is the name the
// picture is opened under (its extension decides nothing, the picture is already decoded).
inline Korvel::PhotoCore::IPhotoCore::Ptr OpenEngine(const boost::intrusive_ptr<Korvel::Proc::IDataVideo>& picture,
                                                     const std::string& folder, const std::string& filePath)
{
    std::filesystem::create_directories(folder);
    Korvel::PhotoCore::IPhotoCore::Initializer init;
    init.versionNumber = "1.0";
    init.temporaryDir = folder + "/";
    init.frame = picture;
    init.filePath = filePath;
    init.nameGenerator = [n = 0]() mutable { return "swap" + std::to_string(++n); };
    return Korvel::PhotoCore::IPhotoCore::Create(init);
}
}
