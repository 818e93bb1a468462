#pragma once

// Consumers that read what a real one would, and the process set-up both fuzz targets share.

#include <Korvel/PhotoUtil/Config/IParserConfig.h>

#include <string>

namespace FuzzConsumers
{
using namespace Korvel::PhotoUtil;
using namespace Korvel::PhotoUtil::Config;

struct Grouped : IParserConfigGroup
{
    void ParseGroup(const std::string& name, const SP<const ISerializerCollection>& items,
                    const SP<const ISerializer>& node) override;
    void ParseAdditionalInfo(const SP<const ISerializer>& info) override;
    void ParseAdditionalInfo(const SP<const ISerializerCollection>& info) override;
};

struct Whole : IParserConfigBase
{
    void ParseSerializer(const SP<const ISerializer>& root) override;
};

// An application object with an in-memory settings store; the folder for the documents.
void SetUpProcess(int* argc, char*** argv);
const std::string& DocumentFolder();
// Replaces the stored custom presets of the configuration "Fuzz".
void StoreCustomPresets(const std::string& bytes);
}
