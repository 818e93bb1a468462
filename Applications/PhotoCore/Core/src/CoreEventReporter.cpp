/*
 * Runs pieces of work and turns whatever they throw into an event for the core handlers. The three
 * public ways to run work differ in label and parameters and share `RunWith`, which catches the
 * failure and passes it to `Report`. `FatalErrorState` keeps one fatal exception behind a mutex,
 * and each `Check` sends it out again through a reporter.
 */
#include <Korvel/PhotoCore/CoreEventReporter.h>
#include <Korvel/PhotoCore/IStatisticsEventHandler.h>

#include <boost/exception/exception.hpp>

namespace Korvel::PhotoCore
{
const std::string ThrowEventLabels::UNDO = "UNDO";
const std::string ThrowEventLabels::REDO = "REDO";
const std::string ThrowEventLabels::RESET = "RESET";
const std::string ThrowEventLabels::READ_MASK = "READ_MASK";
const std::string ThrowEventLabels::FATAL_ERROR = "FATAL_ERROR";
const std::string ThrowEventLabels::COPYPASTE = "COPYPASTE";
const std::string ThrowEventLabels::SCENE_RENDERING = "SCENE_RENDERING";
const std::string ThrowEventLabels::SAVE = "SAVE";
const std::string ThrowEventLabels::SAVE_MASK = "SAVE_MASK";
const std::string ThrowEventLabels::RESIZE_MASK = "RESIZE_MASK";
const std::string ThrowEventLabels::OPEN = "OPEN";
const std::string ThrowEventLabels::DEBUG;

CoreEventReporter::CoreEventReporter(const CoreEventHandlerList& handlers, std::function<Params()> params)
    : m_handlers(handlers), m_params(std::move(params))
{
}

bool CoreEventReporter::Run(const std::string& label, const Work& work) const
{
    return RunWith(label, m_params, work);
}

bool CoreEventReporter::RunDebug(const Work& work) const
{
    return RunWith(ThrowEventLabels::DEBUG, [] { return Params(); }, work);
}

bool CoreEventReporter::RunOpen(const std::string& fileName, const Work& work) const
{
    // The lambda is called, if at all, before `RunWith` returns, so holding `fileName` by
    // reference is enough.
    return RunWith(
        ThrowEventLabels::OPEN,
        [this, &fileName] {
            Params params = m_params ? m_params() : Params();
            // Set after the common parameters, so the name of the file being opened replaces an
            // entry they may hold under the same key.
            params[IStatisticsEventHandler::KEY_FILE_NAME] = fileName;
            return params;
        },
        work);
}

bool CoreEventReporter::RunWith(const std::string& label, const std::function<Params()>& params,
                                const Work& work) const
{
    boost::exception_ptr failure;
    try
    {
        work();
        return true;
    }
    catch (...)
    {
        failure = boost::current_exception();
    }
    // Parameters are gathered just for a failure, and outside the try block: an exception thrown
    // by `params()` reaches the caller of `Run`.
    Report(label, failure, params ? params() : Params());
    return false;
}

void CoreEventReporter::Report(const std::string& label, const boost::exception_ptr& exception,
                               const Params& params) const
{
    const ICoreEventHandler::ThrowEventRecord event(exception, label, params);
    m_handlers.PerformForEachEventHandler([&event](ICoreEventHandler* handler) { handler->ThrowEvent(event); });
}

void FatalErrorState::Set(const boost::exception_ptr& exception)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The first fatal error wins; later ones are dropped, so the stored exception doesn't change
    // once the flag is up.
    if (m_fatalError)
        return;
    m_fatalException = exception;
    m_fatalError = true;
}

bool FatalErrorState::IsSet() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fatalError;
}

bool FatalErrorState::Check(const CoreEventReporter& reporter, const CoreEventReporter::Params& params) const
{
    // Copied under the lock and reported after its release: a handler that calls `Set` or `IsSet`
    // would otherwise lock the same non-recursive mutex twice.
    boost::exception_ptr exception;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_fatalError)
            return false;
        exception = m_fatalException;
    }
    reporter.Report(ThrowEventLabels::FATAL_ERROR, exception, params);
    return true;
}
}
