/*
 * Checks which dictionary entries PutContainerMetadata makes from a format file. The tests set
 * tags, the program document or free-form values, and Written turns the resulting FFmpeg
 * dictionary into name and value pairs to compare. Except in the last test, the comparison
 * includes the order of the entries.
 */
#include "ContainerMetadata.h"
#include "MuxerTestSupport.h"

#include <Korvel/Proc/FFMetadata.h>
#include <Korvel/Proc/SafeFFmpeg.h>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
using namespace MuxerTesting;
using Korvel::Conf::IFormatFile;
using Korvel::Proc::MuxerDetails::PutContainerMetadata;
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Written(const IFormatFile& file)
{
    Korvel::Proc::SafeDictionary dictionary;
    // A plain pointer is needed because FFmpeg allocates the dictionary with the first entry and
    // writes its address back. It starts as null, meaning an empty dictionary, and SafeDictionary
    // takes it over once it is filled.
    AVDictionary* raw = nullptr;
    PutContainerMetadata(file, &raw);
    dictionary.reset(raw);
    Entries entries;
    for (const auto& entry : Korvel::Proc::GetMetadata(dictionary.get()))
        entries.emplace_back(entry.GetName(), entry.GetString());
    return entries;
}

TEST(ContainerMetadata, EveryTagOfTheTableGoesUnderItsKey)
{
    const std::vector<std::pair<const std::string*, std::string>> table = {
        {&IFormatFile::TAG_TITLE, "title"},
        {&IFormatFile::TAG_ARTIST, "artist"},
        {&IFormatFile::TAG_ALBUM, "album"},
        {&IFormatFile::TAG_ALBUM_ARTIST, "album_artist"},
        {&IFormatFile::TAG_COMMENT, "comment"},
        {&IFormatFile::TAG_COMPOSER, "composer"},
        {&IFormatFile::TAG_COPYRIGHT, "copyright"},
        {&IFormatFile::TAG_CREATION_TIME, "creation_time"},
        {&IFormatFile::TAG_DATE, "date"},
        {&IFormatFile::TAG_DISC, "disc"},
        {&IFormatFile::TAG_ENCODER, "encoder"},
        {&IFormatFile::TAG_ENCODED_BY, "encoded_by"},
        {&IFormatFile::TAG_GENRE, "genre"},
        {&IFormatFile::TAG_PERFORMER, "performer"},
        {&IFormatFile::TAG_PUBLISHER, "publisher"},
        {&IFormatFile::TAG_TRACK, "track"},
        {&IFormatFile::TAG_ENCRYPTION, "encryption"},
        {&IFormatFile::TAG_SERVICE_NAME, "service_name"},
        {&IFormatFile::TAG_SERVICE_PROVIDER, "service_provider"},
        {&IFormatFile::TAG_VARIANT_BITRATE, "variant_bitrate"},
        {&IFormatFile::TAG_FILENAME, "filename"},
        {&IFormatFile::TAG_FILE_EXTENSION, "fileExtension"},
    };
    for (const auto& [tag, key] : table)
    {
        // With a new file for each row the result must be exactly one entry, so a tag that wrote a
        // second key would fail here too.
        auto file = ContainerFile("matroska");
        (*file)[*tag] = "value of " + key;
        EXPECT_EQ(Written(*file), (Entries{{key, "value of " + key}})) << *tag;
    }
}

TEST(ContainerMetadata, YearIsWrittenAsYearAndTyer)
{
    auto file = ContainerFile("mp4");
    (*file)[IFormatFile::TAG_TITLE] = "Clip";
    (*file)[IFormatFile::TAG_YEAR] = "2024";
    // One tag gives two entries with the same value, after the title.
    EXPECT_EQ(Written(*file), (Entries{{"title", "Clip"}, {"year", "2024"}, {"tyer", "2024"}}));

    (*file)[IFormatFile::TAG_YEAR] = std::int64_t(2025);
    // A year stored as an integer must come out as plain text. Nothing of 2024 may remain, as the
    // new value replaces the old one and Written starts from an empty dictionary.
    EXPECT_EQ(Written(*file), (Entries{{"title", "Clip"}, {"year", "2025"}, {"tyer", "2025"}}));
}

TEST(ContainerMetadata, ProgramDocumentOnlyWhenPresent)
{
    auto file = ContainerFile("matroska");
    // Without tags or a document there must be no entry at all, not one with an empty value.
    EXPECT_EQ(Written(*file), Entries{});

    file->SetKorvelSpecificMetadata(R"({"rvmp":{"version":"1.0"}})");
    EXPECT_EQ(Written(*file), (Entries{{"korvelMetadata", R"({"rvmp":{"version":"1.0"}})"}}));
}

TEST(ContainerMetadata, FreeFormMetadataComesLastAndReplacesEqualKeys)
{
    auto file = ContainerFile("matroska");
    (*file)[IFormatFile::TAG_TITLE] = "From the tag";
    // An empty JSON object still counts as a document and is written.
    file->SetKorvelSpecificMetadata("{}");
    file->SetMetadataValue("title", "From the metadata");
    file->SetMetadataValue("location", "here");
    const Entries written = Written(*file);
    using Map = std::map<std::string, std::string>;
    // Comparing as maps leaves the order of the entries out. What counts is that title holds the
    // free-form value and not the one from the tag, while the other two entries are kept.
    const Map expected{{"title", "From the metadata"}, {"korvelMetadata", "{}"}, {"location", "here"}};
    EXPECT_EQ(Map(written.begin(), written.end()), expected);
}
}
