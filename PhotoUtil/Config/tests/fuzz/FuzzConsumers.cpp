/*
 * Walks configuration data by reading many values and discarding them, so that malformed input
 * gets exercised. The callbacks of both consumers end in ReadItem, directly or through
 * ReadCollection. SetUpProcess has to run first: it makes the folder, the application and the
 * in-memory store that StoreCustomPresets writes to, and it hands that same store to the
 * application.
 */
#include "FuzzConsumers.h"

#include <Korvel/App/Application.h>
#include <Korvel/App/MemorySettingsManager.h>
#include <Korvel/Exception.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace FuzzConsumers
{
namespace
{
void ReadItem(const SP<const ISerializer>& item)
{
    // Each key is read as a number and as a string in separate try blocks, so a wrong type in one
    // read does not skip the other. Exceptions of other kinds still escape to the fuzzer.
    for (const char* key : {"name", "shape", "size", "color", "value"})
    {
        try
        {
            item->GetAsDouble(key, 0.0);
        }
        catch (const Korvel::Exception&)
        {
        }
        try
        {
            item->Get(key, std::string());
        }
        catch (const Korvel::Exception&)
        {
        }
    }
}

void ReadCollection(const SP<const ISerializerCollection>& items)
{
    if (!items)
        return;
    // The cap of 256 items bounds the time one input can take.
    for (std::uint64_t i = 0; i < items->Count() && i < 256; ++i)
        ReadItem((*items)[i]);
}

std::shared_ptr<Korvel::App::ISettingsManager> g_store;
}

void Grouped::ParseGroup(const std::string&, const SP<const ISerializerCollection>& items, const SP<const ISerializer>& node)
{
    ReadCollection(items);
    if (node)
        ReadItem(node);
}

void Grouped::ParseAdditionalInfo(const SP<const ISerializer>& info)
{
    ReadItem(info);
    if (info->Exists("presets"))
        ReadCollection(info->GetCollection("presets"));
}

void Grouped::ParseAdditionalInfo(const SP<const ISerializerCollection>& info)
{
    ReadCollection(info);
}

void Whole::ParseSerializer(const SP<const ISerializer>& root)
{
    ReadItem(root);
    if (root->Exists("fonts"))
        ReadCollection(root->GetCollection("fonts"));
}

void SetUpProcess(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::create_directories(DocumentFolder());
    // DocumentFolder() has already built its static string above, so that string is destroyed only
    // after this handler has used it.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(DocumentFolder(), ignored);
    });
    setenv("KORVEL_RESOURCES_DIR", DocumentFolder().c_str(), 1);
    // Static, because the application object outlives this call.
    static int applicationArgc = 1;
    static char* applicationArgv[] = {(*argv)[0], nullptr};
    auto* application = new Korvel::App::Application(applicationArgc, applicationArgv);
    g_store = std::make_shared<Korvel::App::MemorySettingsManager>();
    application->SetSettingsManager(g_store);
}

const std::string& DocumentFolder()
{
    static const std::string folder =
        (std::filesystem::temp_directory_path() / ("lumetra-config-fuzz-" + std::to_string(getpid()))).string();
    return folder;
}

void StoreCustomPresets(const std::string& bytes)
{
    g_store->SetByteArray("Fuzz_customPresets", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}
}
