/*
 * Checks the local extractor from the outside: files go through CreateMediaInfoExtractor, discs
 * mostly through an opener function given to MediaInfoExtractorLocal::Create. FakeDVD replays
 * prepared titles and records the arguments it was called with, so a test can check both the
 * results and the request that reached the disc. Extract runs one disc request and returns the
 * collected results; DVDParams, Title and ErrorWithCode prepare its input. The results are read
 * right after the call, so the tests count on the callbacks having run before it returns.
 */
#include <Korvel/ClientAPI/MediaInfoExtractorLocal.h>

#include "Lumetra/Testing/MediaFixtures.h"

#include <Korvel/Conf/IFormatCodecVideo.h>

#include <Korvel/Proc/ProcException.h>

#include <gtest/gtest.h>

using namespace Korvel::ClientAPI;
using Korvel::ioPath;
using Korvel::Core::Property;
using Result = IMediaInfoExtractor::IMediaInfoExtractorResult;

namespace
{
// A disc with fixed titles; records what the extractor asked.
class FakeDVD final : public Korvel::RefCounted<IDVD>
{
public:
    std::uint32_t GetTitleCount() const override { return static_cast<std::uint32_t>(titles.size()); }
    std::int64_t GetTitleDuration(std::uint32_t title) const override
    {
        // The log is mutable because this getter is const; it lets a test show that no duration
        // was asked for.
        askedDurations.push_back(title);
        // A title without a prepared duration throws std::out_of_range here rather than passing as
        // zero.
        return durations.at(title);
    }
    void ExtractTitles(const std::vector<std::uint32_t>& requested, std::uint32_t percent, std::int64_t limit,
                       const std::function<void(DVDTitleInfo&)>& onTitle) override
    {
        extractedTitles = requested;
        extractedPercent = percent;
        extractedLimit = limit;
        // Replays the prepared titles whatever was requested, so the number of results follows
        // titles and not the requested list.
        for (DVDTitleInfo& title : titles)
            onTitle(title);
    }

    std::vector<DVDTitleInfo> titles;
    // Keyed by the title number as it appears in the request, which starts at 1 in these tests,
    // not by the index in titles.
    std::map<std::uint32_t, std::int64_t> durations;
    mutable std::vector<std::uint32_t> askedDurations;
    std::vector<std::uint32_t> extractedTitles;
    std::uint32_t extractedPercent = 0;
    std::int64_t extractedLimit = 0;
};

DVDTitleInfo Title(const std::string& path, std::int64_t duration, bool withCodec, bool isLast)
{
    DVDTitleInfo title;
    title.path = ioPath(path);
    title.duration = duration;
    if (withCodec)
        title.codecs.push_back(Korvel::Conf::IFormatCodecVideo::Create());
    title.isLast = isLast;
    return title;
}

// Throwing and catching is how the exception_ptr is made: it then holds the text together with the
// attached error code, ready to be stored in DVDTitleInfo::error.
boost::exception_ptr ErrorWithCode(const std::string& text, Korvel::Proc::TranscodingErrors code)
{
    try
    {
        throw Korvel::Proc::ProcException(text) << Korvel::Proc::TagTranscodingErrorCode(code);
    }
    catch (...)
    {
        return boost::current_exception();
    }
}

// With withTitles false the title list is absent, which is not the same as an empty list: the
// absent list ends in "No titles found", the empty one still runs the extraction.
Property DVDParams(const std::vector<std::int64_t>& titles, bool withTitles = true)
{
    Property params;
    params.SetChildT(MediaSourceInfo::DVD, true);
    if (withTitles)
    {
        Property& list = params.SetChild(MediaSourceInfo::DVD_TITLES);
        for (const std::int64_t title : titles)
            list.Add(Property("", title));
    }
    // The percentage reaches the disc as it is; the time limit is only an upper bound and is
    // lowered when a requested title is shorter.
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMEPERCENT, std::int64_t(10));
    params.SetChildT(MediaSourceInfo::PREVIEW_TIMELIMIT, std::int64_t(60000000));
    return params;
}

std::vector<Result> Extract(const boost::intrusive_ptr<IDVD>& dvd, const Property& params)
{
    // The opener ignores the path and returns the caller's disc, so the test can still read what
    // FakeDVD recorded afterwards.
    const auto extractor = MediaInfoExtractorLocal::Create([dvd](const ioPath&) { return dvd; });
    std::vector<Result> results;
    extractor->ExtractMediaInfoFromDVD(ioPath("/media/disc"), [&](Result result) { results.push_back(result); },
                                       params);
    return results;
}
}

TEST(MediaInfoExtractorTest, FilesGoThroughMediaSourceInfo)
{
    const std::string fixture = MediaFixtures::RedThenBlue();
    ASSERT_FALSE(fixture.empty());
    // The cast value 7 has to give an extractor that behaves like the EXTRACTOR_LOCAL one, both
    // for a readable file and for a missing one.
    for (const ExtractorType type : {EXTRACTOR_LOCAL, static_cast<ExtractorType>(7)})
    {
        const auto extractor = CreateMediaInfoExtractor(type);
        EXPECT_EQ(extractor->ExtractMediaInfo(fixture, Property())->GetCodecs().size(), 2u);
        EXPECT_THROW(extractor->ExtractMediaInfo(ioPath("/nowhere/x.mkv"), Property()), Korvel::Proc::ProcException);
    }
}

TEST(MediaInfoExtractorTest, DiscsThatGiveNothing)
{
    // The platform's own opener: no disc ever opens.
    std::vector<Result> results;
    CreateMediaInfoExtractor(EXTRACTOR_LOCAL)->ExtractMediaInfoFromDVD(
        ioPath("/media/disc"), [&](Result result) { results.push_back(result); }, DVDParams({1}));
    ASSERT_EQ(results.size(), 1u);
    // A disc that can't be opened is reported as a result and not thrown: no info, the disc's own
    // path, code 0, and isLast set so the receiver knows that nothing follows.
    EXPECT_FALSE(results[0].info);
    EXPECT_EQ(results[0].path, ioPath("/media/disc"));
    EXPECT_EQ(results[0].errorDescription, "Can not open DVD disk");
    EXPECT_EQ(results[0].errorCode, 0);
    EXPECT_TRUE(results[0].isLast);

    // An opener that throws must end in the same single result as one that returns no disc; the
    // text "drive error" is not passed on.
    const auto throwing = MediaInfoExtractorLocal::Create(
        [](const ioPath&) -> boost::intrusive_ptr<IDVD> { throw Korvel::Exception("drive error"); });
    results.clear();
    throwing->ExtractMediaInfoFromDVD(ioPath("/media/disc"), [&](Result result) { results.push_back(result); },
                                      DVDParams({1}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].errorDescription, "Can not open DVD disk");

    // Titles are requested here, but the disc has none.
    boost::intrusive_ptr<FakeDVD> empty(new FakeDVD);
    results = Extract(empty, DVDParams({1, 2}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].errorDescription, "No titles found");

    // The reverse case: the disc has a title, but the parameters hold no title list.
    boost::intrusive_ptr<FakeDVD> dvd(new FakeDVD);
    dvd->titles.push_back(Title("/media/disc/t1", 100, true, true));
    results = Extract(dvd, DVDParams({}, false));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].errorDescription, "No titles found");
    EXPECT_TRUE(results[0].isLast);
}

TEST(MediaInfoExtractorTest, TitlesBecomeResultsWithTheirOwnErrors)
{
    boost::intrusive_ptr<FakeDVD> dvd(new FakeDVD);
    // The limit passed on is the smallest of 60000000 from DVDParams and these durations, so title
    // 3 brings it down to 30000000.
    dvd->durations = {{1, 90000000}, {2, 120000000}, {3, 30000000}};
    dvd->titles.push_back(Title("/media/disc/t1", 90000000, true, false));
    DVDTitleInfo failing = Title("/media/disc/t2", 0, false, false);
    failing.error = ErrorWithCode("read error", Korvel::Proc::TRANSCODING_ERROR_DECODER_FAILURE);
    dvd->titles.push_back(failing);
    dvd->titles.push_back(Title("/media/disc/t3", 30000000, false, true)); // no codec, no error

    const auto results = Extract(dvd, DVDParams({1, 2, 3}));
    EXPECT_EQ(dvd->extractedTitles, (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(dvd->extractedPercent, 10u);
    EXPECT_EQ(dvd->extractedLimit, 30000000); // the shortest title is below the limit
    ASSERT_EQ(results.size(), 3u);

    ASSERT_TRUE(results[0].info);
    EXPECT_EQ(results[0].info->GetFileDuration(), 90000000);
    EXPECT_EQ(results[0].path, ioPath("/media/disc/t1"));
    EXPECT_FALSE(results[0].isLast);

    EXPECT_FALSE(results[1].info);
    // Only part of the description is compared, so other text may surround the message of the
    // exception.
    EXPECT_NE(results[1].errorDescription.find("read error"), std::string::npos);
    EXPECT_EQ(results[1].errorCode, Korvel::Proc::TRANSCODING_ERROR_DECODER_FAILURE);

    // The third title failed without an error of its own: no code carried over from the second.
    EXPECT_FALSE(results[2].info);
    EXPECT_EQ(results[2].errorDescription, "<empty>");
    EXPECT_EQ(results[2].errorCode, Korvel::Proc::TRANSCODING_ERROR_NONE);
    EXPECT_TRUE(results[2].isLast);
}

TEST(MediaInfoExtractorTest, EmptyTitleListAsksNoDurationAndKeepsTheLimit)
{
    // A disc with titles, but none requested: the extraction runs with an empty list.
    boost::intrusive_ptr<FakeDVD> withTitles(new FakeDVD);
    withTitles->titles.push_back(Title("/media/disc/t1", 100, true, true));
    // The results are ignored; this test looks only at what the disc was asked.
    Extract(withTitles, DVDParams({}));
    EXPECT_TRUE(withTitles->askedDurations.empty());
    EXPECT_TRUE(withTitles->extractedTitles.empty());
    // The title on the disc lasts only 100, but it was not requested, so it does not lower the
    // limit of 60000000.
    EXPECT_EQ(withTitles->extractedLimit, 60000000);
}
