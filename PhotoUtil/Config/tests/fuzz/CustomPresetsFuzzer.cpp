// Any bytes as the stored custom presets of a valid preset document.

#include "FuzzConsumers.h"

#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <Korvel/Exception.h>

#include <cstdint>
#include <fstream>

using namespace FuzzConsumers;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetUpProcess(argc, argv);
    std::ofstream(DocumentFolder() + "/presets.json")
        << R"({"config":{"schemaVersion":0,"settingsEditors":[{"editor":"color"}],)"
        << R"("groups":[{"name":"Basic","items":[{"shape":"arrow"}]}]}})";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StoreCustomPresets(std::string(reinterpret_cast<const char*>(data), size));
    Grouped consumer;
    try
    {
        PresetConfig("Fuzz").Parse(consumer, "Fuzz", "presets.json", true);
    }
    catch (const Korvel::Exception&)
    {
        std::abort(); // the document is valid: stored bytes must never make reading fail
    }
    return 0;
}
