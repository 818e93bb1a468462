// Routing by the request's parts, the first converter of a kind staying, reset order, and the
// one ConvertingFinished that every request gets, also without a converter or when one throws.

#include <Korvel/Rv/Converting/ConvertingManager.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace Korvel::Rv;

// Notes its calls in a log shared with the other converters of a test.
class NotingConverter : public AbstractConvertingManager
{
public:
    NotingConverter(ConverterType type, std::string name, std::vector<std::string>& log)
        : m_type(type), m_name(std::move(name)), m_log(log)
    {
    }
    ConverterType GetType() const override { return m_type; }
    void Convert(const ConvertationContext& context) override
    {
        // Logged before the throw, so a failing call leaves its entry too.
        m_log.push_back(m_name + " Convert");
        if (throws)
            throw std::runtime_error("converter failure");
        if (endsAtOnce)
            emit ConvertationFinished(context, IConverterObserver::Finished);
    }
    void Reset() override { m_log.push_back(m_name + " Reset"); }
    void Stop() override { m_log.push_back(m_name + " Stop"); }

    // Both switches are read at each Convert, so a test may set them after creating the converter.
    // With both set, the throw wins and no end is emitted.
    bool throws = false;
    bool endsAtOnce = false;

private:
    ConverterType m_type;
    std::string m_name;
    // A reference to the test's own vector, which must outlive the converter.
    std::vector<std::string>& m_log;
};

// Collects the ends a registry reports; targets[i] and reasons[i] belong to the same end.
struct Ends
{
    explicit Ends(ConvertingManager& registry)
    {
        // The lambda holds this object's address and the connection names no receiver that could
        // end it, so the registry must not emit after this object is gone.
        QObject::connect(&registry, &ConvertingManager::ConvertingFinished,
                         [this](const ConvertationContext& context, IConverterObserver::StopReason reason) {
                             targets.push_back(context.target.utf8string());
                             reasons.push_back(reason);
                         });
    }
    std::vector<std::string> targets;
    std::vector<IConverterObserver::StopReason> reasons;
};

// The parts are created empty, without preset or format, because routing asks only whether a part
// is present.
ConvertationContext Request(bool video, bool photo, const std::string& target = "/tmp/out.mp4")
{
    ConvertationContext context;
    context.target = target;
    if (video)
        context.video.emplace();
    if (photo)
        context.photo.emplace();
    return context;
}

TEST(ConvertingManager, OnlyTheVideoPartDecidesTheConverter)
{
    std::vector<std::string> log;
    ConvertingManager registry;
    // Photo is registered first on purpose: the video-before-photo order expected at the end can
    // then come only from the order of kinds.
    registry.RegisterConvertingManagerInstance(std::make_shared<NotingConverter>(ConverterType::Photo, "photo", log));
    registry.RegisterConvertingManagerInstance(std::make_shared<NotingConverter>(ConverterType::Video, "video", log));
    // All four combinations of the two parts. The row with both shows that video wins, the row
    // with neither that photo is the fallback.
    const struct
    {
        bool video, photo;
        const char* converter;
    } table[] = {{true, false, "video Convert"}, {true, true, "video Convert"}, {false, true, "photo Convert"},
                 {false, false, "photo Convert"}};
    for (const auto& row : table)
    {
        // Each row starts with an empty log, so the comparison also catches a second converter
        // being called for the same request.
        log.clear();
        registry.ConvertFile(Request(row.video, row.photo));
        EXPECT_EQ(log, std::vector<std::string>{row.converter}) << row.video << row.photo;
    }

    log.clear();
    registry.Reset();
    registry.Stop();
    // Reset runs through both converters before Stop begins, and each pass goes from Video to
    // Photo.
    EXPECT_EQ(log, (std::vector<std::string>{"video Reset", "photo Reset", "video Stop", "photo Stop"}));
}

TEST(ConvertingManager, TheFirstConverterOfAKindStays)
{
    std::vector<std::string> log;
    ConvertingManager registry;
    Ends ends(registry);
    auto first = std::make_shared<NotingConverter>(ConverterType::Video, "first", log);
    auto second = std::make_shared<NotingConverter>(ConverterType::Video, "second", log);
    first->endsAtOnce = true;
    registry.RegisterConvertingManagerInstance(first);
    registry.RegisterConvertingManagerInstance(second);

    registry.ConvertFile(Request(true, false));
    // Emitted by hand on the ignored converter. Had the registry connected to it,
    // "/tmp/second.mp4" would show up as a second target.
    emit second->ConvertationFinished(Request(true, false, "/tmp/second.mp4"), IConverterObserver::Finished);
    registry.Reset();

    EXPECT_EQ(log, (std::vector<std::string>{"first Convert", "first Reset"}));
    // No event loop is needed: everything lives on one thread, so the signals arrive as direct
    // calls before ConvertFile or emit returns.
    EXPECT_EQ(ends.targets, std::vector<std::string>{"/tmp/out.mp4"}) << "the ignored converter's end came through";
}

TEST(ConvertingManager, EveryRequestEndsOnceEvenWithoutAWorkingConverter)
{
    std::vector<std::string> log;
    ConvertingManager registry;
    Ends ends(registry);
    // With no converter registered, Reset has nothing to loop over and must simply return.
    registry.Reset();
    EXPECT_TRUE(log.empty());

    // No photo converter: the caller still learns of the end, at once.
    registry.ConvertFile(Request(false, false, "/tmp/shot.png"));
    // An assertion that stops the test, since the next lines index the first element.
    ASSERT_EQ(ends.reasons.size(), 1u) << "an unrouted request was dropped without an end";
    EXPECT_EQ(ends.reasons[0], IConverterObserver::Failed);
    EXPECT_EQ(ends.targets[0], "/tmp/shot.png");

    // A converter that throws: nothing reaches the caller, who gets Failed.
    auto video = std::make_shared<NotingConverter>(ConverterType::Video, "video", log);
    video->throws = true;
    registry.RegisterConvertingManagerInstance(video);
    EXPECT_NO_THROW(registry.ConvertFile(Request(true, false, "/tmp/clip.mp4")));
    // Two ends in total means exactly one for this request: the throwing converter emitted none,
    // and the registry added its own.
    ASSERT_EQ(ends.reasons.size(), 2u);
    EXPECT_EQ(ends.reasons[1], IConverterObserver::Failed);
    EXPECT_EQ(ends.targets[1], "/tmp/clip.mp4");
}
}
