// Failures of engine operations become throw events to the core handlers; the fatal error is
// kept and reported again.

#include <Korvel/PhotoCore/CoreEventReporter.h>
#include <Korvel/PhotoCore/PhotoCoreException.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Korvel;
using namespace Korvel::PhotoCore;

namespace
{
class RecordingHandler : public ICoreEventHandler
{
public:
    void ThrowEvent(const ThrowEventRecord& event) override
    {
        // The event is stored before the optional throw, so even a failing handler keeps a record
        // of what it received.
        events.push_back(event);
        if (throwing)
            throw std::runtime_error("handler failed");
    }
    void ApplicationEvent(const std::string&) override {}
    void SavedEvent(const SavedEventRecord&) override {}

    std::vector<ThrowEventRecord> events;
    bool throwing = false;
};

// Turns a stored failure into a number by rethrowing it: the error code of a PhotoCoreException,
// -1 when that exception carries no code, and -2 for any other type.
int CodeOf(const boost::exception_ptr& failure)
{
    try
    {
        boost::rethrow_exception(failure);
    }
    catch (const PhotoCoreException& e)
    {
        return GetPhotoCoreError(e) ? static_cast<int>(*GetPhotoCoreError(e)) : -1;
    }
    catch (...)
    {
        return -2;
    }
}

void FailWithCode(PhotoCoreError code)
{
    // boost::throw_exception throws a copy that keeps the concrete type and the attached code and
    // stack, in a form boost::current_exception can capture.
    boost::throw_exception(AddStack(PhotoCoreException() << TagPhotoCoreErrorCode(code)), BOOST_CURRENT_LOCATION);
}
}

TEST(PicCoreBlocksCoreEvents, AFailureBecomesOneThrowEventPerHandlerWithLabelAndParameters)
{
    CoreEventHandlerList handlers;
    RecordingHandler first;
    RecordingHandler second;
    handlers.RegisterEventHandler(&first);
    handlers.RegisterEventHandler(&second);
    const CoreEventReporter reporter(handlers, [] { return CoreEventReporter::Params{{"TOOL", "brush"}}; });

    EXPECT_TRUE(reporter.RunUndo([] {}));
    EXPECT_TRUE(first.events.empty());

    // Three kinds of failure are tried: an engine exception with a code, a standard exception and
    // a plain int. The reporter lets none of them out and answers false instead.
    EXPECT_FALSE(reporter.RunResizeMask([] { FailWithCode(PhotoCoreError::MaskMissing); }));
    EXPECT_FALSE(reporter.RunOpen("/tmp/back.png", [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(reporter.RunDebug([] { throw 42; }));

    ASSERT_EQ(first.events.size(), 3u);
    ASSERT_EQ(second.events.size(), 3u);
    EXPECT_EQ(first.events[0].name, "RESIZE_MASK");
    EXPECT_EQ(CodeOf(first.events[0].exception), 1);
    // TOOL comes from the callback given to the reporter, while FILE_NAME in the next event comes
    // from RunOpen's own argument.
    EXPECT_EQ(first.events[0].params.at("TOOL"), "brush");
    EXPECT_EQ(first.events[1].name, "OPEN");
    EXPECT_EQ(first.events[1].params.at("FILE_NAME"), "/tmp/back.png");
    EXPECT_THROW(boost::rethrow_exception(first.events[1].exception), std::bad_alloc);
    EXPECT_EQ(first.events[2].name, "");
    // A debug failure carries no parameters, although the reporter's callback would supply TOOL.
    EXPECT_TRUE(first.events[2].params.empty());
}

TEST(PicCoreBlocksCoreEvents, WithoutHandlersAFailureEndsSilentlyAndAHandlerFailureLeaves)
{
    CoreEventHandlerList handlers;
    const CoreEventReporter reporter(handlers, nullptr);
    EXPECT_FALSE(reporter.RunSave([] { FailWithCode(PhotoCoreError::Save); }));

    RecordingHandler throwing;
    throwing.throwing = true;
    handlers.RegisterEventHandler(&throwing);
    // The handler's own exception passes through RunSave to the caller, so a false result is
    // returned only when the handlers themselves do not throw.
    EXPECT_THROW(reporter.RunSave([] { FailWithCode(PhotoCoreError::Save); }), std::runtime_error);
}

TEST(PicCoreBlocksCoreEvents, TheFatalErrorIsKeptAndDeliveredAtEveryCheck)
{
    CoreEventHandlerList handlers;
    RecordingHandler handler;
    handlers.RegisterEventHandler(&handler);
    const CoreEventReporter reporter(handlers, nullptr);
    FatalErrorState fatal;

    EXPECT_FALSE(fatal.Check(reporter, {}));
    EXPECT_TRUE(handler.events.empty());

    try
    {
        FailWithCode(PhotoCoreError::FullFrame);
    }
    catch (...)
    {
        // This must run inside the catch block, while the exception is still the current one.
        fatal.Set(boost::current_exception());
    }
    EXPECT_TRUE(fatal.Check(reporter, {}));
    EXPECT_TRUE(fatal.Check(reporter, {}));
    ASSERT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(handler.events[0].name, "FATAL_ERROR");
    // Two exception pointers are equal when they refer to the same object, so the second check
    // delivers the kept failure itself and not a new one.
    EXPECT_EQ(handler.events[0].exception, handler.events[1].exception);
    EXPECT_EQ(CodeOf(handler.events[1].exception), 8);
}

TEST(PicCoreBlocksCoreEvents, AddStackReturnsTheSameObjectCarryingTheStack)
{
    const IOExceptionVovudEro e("short write");
    // Boost error info can be attached through a const reference, which is why a const object
    // gains the stack here and the same address comes back.
    const IOExceptionVovudEro& same = AddStack(e);
    EXPECT_EQ(&same, &e);
    EXPECT_NE(boost::get_error_info<TagCallStack>(e), nullptr);
    EXPECT_EQ(GetDescription(e), "short write");
    EXPECT_NE(dynamic_cast<const PhotoCoreException*>(&e), nullptr);
}
