/*
 * Tests how exceptions become ProcessingError values, how the Settings defaults refuse work, and
 * how the effect interfaces check a list of inputs before passing it on. The effects here are
 * small stubs that count calls, so a test can tell a forwarded call from a rejected one. Input
 * reaches them through the ProcessData overload that takes a vector, which the interfaces provide
 * and which ends in the stub's own method. TimeToProgress is checked along the way.
 */
#include <Korvel/Proc/CodecFactoryException.h>
#include <Korvel/Proc/IOneInputEffect.h>
#include <Korvel/Proc/ITwoInputEffect.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/IVarInputEffect.h>
#include <Korvel/Proc/MuxerException.h>
#include <Korvel/Proc/ProcessingError.h>
#include <Korvel/Proc/Settings.h>
#include <Korvel/Proc/SettingsException.h>
#include <Korvel/Rv/ErrDescription.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using namespace Korvel::Proc;

TEST(ProcessingError, ReadsCodeDescriptionCodecAndThrowLocation)
{
    std::exception_ptr captured;
    try
    {
        // ErrDescription is an alias of TagDescription, so the conversion must find the text under
        // either name. BOOST_CURRENT_LOCATION supplies the file, line and function read back
        // below.
        boost::throw_exception(Korvel::AddStack(CodecFactoryException()
                                                << Korvel::Rv::ErrDescription("Can't create encoder.")
                                                << TagTranscodingErrorCode(TRANSCODING_ERROR_CODEC_UNAVAILABLE)
                                                << TagCodecID("h264")),
                               BOOST_CURRENT_LOCATION);
    }
    catch (...)
    {
        captured = std::current_exception();
    }
    const ProcessingError error = ProcessingError::MakeProcessingErrorFromException(captured);
    EXPECT_EQ(error.GetErrorCode(), TRANSCODING_ERROR_CODEC_UNAVAILABLE);
    EXPECT_EQ(error.GetDescription(), "Can't create encoder.");
    EXPECT_EQ(error.GetCodecId(), "h264");
    // Only the sign is checked, so edits that move the throw do not break the test.
    EXPECT_GT(error.GetLine(), 0);
    // A partial match, because the directory part of the path depends on the build.
    EXPECT_NE(error.GetFile().find("ErrorsAndSettingsTest"), std::string::npos);
}

TEST(ProcessingError, OtherExceptionsAreUnknownErrors)
{
    EXPECT_EQ(ProcessingError::MakeProcessingErrorFromException(nullptr).GetErrorCode(), TRANSCODING_ERROR_NONE);

    // make_exception_ptr adds no Boost error info to the std::runtime_error, so this takes the
    // std::exception handler and the text comes from what().
    const auto standard = ProcessingError::MakeProcessingErrorFromException(
        std::make_exception_ptr(std::runtime_error("disk gone")));
    EXPECT_EQ(standard.GetErrorCode(), TRANSCODING_ERROR_UNKNOWN);
    EXPECT_EQ(standard.GetDescription(), "disk gone");

    const auto muxer =
        ProcessingError::MakeProcessingErrorFromException(std::make_exception_ptr(MuxerException("No space left on device")
                                                                                  << TagTranscodingErrorCode(
                                                                                         TRANSCODING_ERROR_NO_SPACE_LEFT)));
    // Compared with the literal 22 to pin the numeric value of TRANSCODING_ERROR_NO_SPACE_LEFT,
    // not just its name.
    EXPECT_EQ(muxer.GetErrorCode(), 22);
    EXPECT_EQ(muxer.GetDescription(), "No space left on device");

    // An int is neither a boost::exception nor a std::exception, so it reaches the catch-all
    // handler.
    EXPECT_EQ(ProcessingError::MakeProcessingErrorFromException(std::make_exception_ptr(42)).GetDescription(),
              "Unknown error");
}

// Overrides only the pure virtual operations, so IsEqualTo and Deserialize run the throwing base
// versions.
class PlainSettings : public Settings
{
public:
    const std::string& GetClassId() const override { return ID; }
    std::unique_ptr<Settings> Clone() const override { return std::make_unique<PlainSettings>(*this); }
    inline static const std::string ID = "PLAIN_S";
};

TEST(Settings, BaseComparisonAndTextFillAreRefusedWithTheClassId)
{
    PlainSettings settings;
    try
    {
        // Even comparing an object with itself throws; the base has no shortcut for identity.
        settings.IsEqualTo(settings);
        // FAIL() records the failure and returns from the test, so the handler below does not
        // swallow it.
        FAIL() << "comparison must throw";
    }
    catch (const std::logic_error& e)
    {
        // rfind with position 0 can match only at the start, so this is a prefix test that
        // tolerates text after the class id.
        EXPECT_EQ(std::string(e.what()).rfind("Not implemented comparison for settings CLASS_ID=PLAIN_S", 0), 0u);
    }
    try
    {
        settings.Deserialize("{}");
        FAIL() << "fill from text must throw";
    }
    catch (const SettingsException& e)
    {
        // Here the whole text must match, so nothing may be appended to the description.
        EXPECT_STREQ(e.what(), "Not implemented fill from string for settings CLASS_ID=PLAIN_S");
    }
}

// Effects that only count calls, to check the data adapters of the interfaces.
class CountingOneInput : public Korvel::RefCounted<IOneInputEffect>
{
public:
    using IOneInputEffect::ProcessData;
    // Without the using declaration above, this override would hide the inherited overload that
    // takes a vector, and the tests could not call it on this class.
    void ProcessData(boost::intrusive_ptr<IData>&) override { ++calls; }
    int calls = 0;
};

class CountingTwoInput : public Korvel::RefCounted<ITwoInputEffect>
{
public:
    using ITwoInputEffect::ProcessData;
    void ProcessData(boost::intrusive_ptr<IData>&, const boost::intrusive_ptr<const IData>&) override { ++calls; }
    int calls = 0;
};

class CountingVarInput : public Korvel::RefCounted<IVarInputEffect>
{
public:
    // Adds the number of inputs rather than one per call, so the test can see that the whole list
    // arrived.
    boost::intrusive_ptr<IData> Process(const std::vector<boost::intrusive_ptr<IData>>& data) override
    {
        calls += static_cast<int>(data.size());
        return nullptr;
    }
    int calls = 0;
};

TEST(EffectAdapters, DataCountsAreChecked)
{
    // The entries are null pointers. The adapters of the plain IData interfaces look only at the
    // count, so null entries still reach the effect.
    const std::vector<boost::intrusive_ptr<IData>> none, one(1), two(2), three(3);
    boost::intrusive_ptr<CountingOneInput> single(new CountingOneInput);
    // A one-input effect takes exactly one entry; both an empty list and a longer one are refused.
    EXPECT_THROW(single->ProcessData(none), std::logic_error);
    EXPECT_THROW(single->ProcessData(two), std::logic_error);
    single->ProcessData(one);
    EXPECT_EQ(single->calls, 1);

    boost::intrusive_ptr<CountingTwoInput> pair(new CountingTwoInput);
    // One entry too few and one too many, so the check must be for equality and not just a
    // minimum.
    EXPECT_THROW(pair->ProcessData(one), std::logic_error);
    EXPECT_THROW(pair->ProcessData(three), std::logic_error);
    pair->ProcessData(two);
    EXPECT_EQ(pair->calls, 1);

    boost::intrusive_ptr<CountingVarInput> many(new CountingVarInput);
    // Written out instead of EXPECT_THROW so that the message can be examined too.
    try
    {
        many->ProcessData(none);
        FAIL() << "an empty input list must throw";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("invalid data count", 0), 0u);
    }
    many->ProcessData(three);
    // All three come from the last call; the refused empty list never reached Process.
    EXPECT_EQ(many->calls, 3);

    // (150 - 100) / (200 - 100) = 0.5.
    EXPECT_DOUBLE_EQ(TimeToProgress::Linear(150, 100, 200), 0.5);
    // Start and end are both 7, so the empty span gives 0.0 instead of dividing by zero.
    EXPECT_DOUBLE_EQ(TimeToProgress::Linear(5, 7, 7), 0.0);
}

// A two-input video effect that only counts the frames it receives.
class CountingTwoInputVideo : public Korvel::RefCounted<ITwoInputEffectVideo>
{
public:
    // Takes video frames, so the inherited adapter has to cast each IData before it can call this.
    void Process(boost::intrusive_ptr<IDataVideo>&, const boost::intrusive_ptr<const IDataVideo>&) override { ++calls; }
    void UpdateFormatCodec(boost::intrusive_ptr<Korvel::Conf::IFormatCodecVideo>&) override {}
    void Reset() override {}
    Korvel::Core::Property GetSettings() const override { return {}; }
    // Returns a reference, and this stub has no settings object to refer to, so it throws.
    const Settings& GetSettingsBase() const override { throw std::logic_error("no settings"); }
    void SetSettings(const Korvel::Core::Property&) override {}
    void SetSettings(const Settings&) override {}
    Korvel::Core::Property GetStatistic() const override { return {}; }
    void UpdateStatistic(Korvel::Core::Property&) const override {}
    int calls = 0;
};

// Valid data that does not implement IDataVideo, so a cast to a frame fails because of the type
// and not because of a null pointer.
class NotAFrame : public Korvel::RefCounted<IData>
{
public:
    std::int64_t GetTimeStamp() const override { return 0; }
    void SetTimeStamp(std::int64_t) override {}
    std::int64_t GetDuration() const override { return 0; }
    void SetDuration(std::int64_t) override {}
    void CutHead(std::int64_t) override {}
    void CutMiddle(std::int64_t, std::int64_t) override {}
    void CutTail(std::int64_t) override {}
};

TEST(EffectAdapters, VideoEffectsRejectNullAndNonVideoData)
{
    boost::intrusive_ptr<CountingTwoInputVideo> effect(new CountingTwoInputVideo);
    // Two entries satisfy the count check, so the std::bad_cast below can come only from the
    // entries themselves.
    const std::vector<boost::intrusive_ptr<IData>> nulls(2);
    EXPECT_THROW(effect->ProcessData(nulls), std::bad_cast);
    const std::vector<boost::intrusive_ptr<IData>> other{new NotAFrame, new NotAFrame};
    EXPECT_THROW(effect->ProcessData(other), std::bad_cast);
    // Both lists were refused before Process was called.
    EXPECT_EQ(effect->calls, 0);
}
}
