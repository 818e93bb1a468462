// Any bytes as a configuration document, read through each reader class by a grouped and by a
// whole-document consumer.

#include "FuzzConsumers.h"

#include <Korvel/PhotoUtil/Config/BaseConfig.h>

#include <Korvel/Exception.h>

#include <cstdint>
#include <fstream>
#include <typeinfo>

using namespace FuzzConsumers;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetUpProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = DocumentFolder() + "/document.json";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a reader opens it. Truncation removes what a longer earlier input left.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

    const BaseConfig base;
    const FilterConfig filter;
    const PresetConfig preset("Fuzz");
    // Three readers with two consumers each make six reads of every input.
    for (const BaseConfig* reader : {&base, static_cast<const BaseConfig*>(&filter), static_cast<const BaseConfig*>(&preset)})
    {
        Grouped grouped;
        Whole whole;
        for (IParserConfigBase* consumer : {static_cast<IParserConfigBase*>(&grouped), static_cast<IParserConfigBase*>(&whole)})
        {
            // Refusing a document is a normal result, including std::bad_cast from the preset
            // reader. Other exceptions are not caught and so end the run.
            try
            {
                reader->Parse(*consumer, "Fuzz", "document.json", false);
            }
            catch (const Korvel::Exception&)
            {
            }
            catch (const std::bad_cast&)
            {
            }
        }
    }
    return 0;
}
