#pragma once

// How engine operations called by the embedding application fail: they never throw to it. Each
// runs its work through a reporter; any exception becomes a throw event with the operation's label
// and the engine's program-error parameters, delivered to every core handler in registration order
// on the current thread, and the operation returns normally. An exception thrown by a handler
// while it handles the event leaves the reporting operation.

#include <Korvel/PhotoCore/ICoreEventHandler.h>

#include <boost/exception_ptr.hpp>

#include <functional>
#include <mutex>
#include <string>

namespace Korvel::PhotoCore
{
class CoreEventReporter
{
public:
    using Params = ICoreEventHandler::Params;
    using Work = std::function<void()>;

    // `params` gives the usage-statistics parameters of a failure at the time it happens.
    CoreEventReporter(const CoreEventHandlerList& handlers, std::function<Params()> params);

    // Runs `work`; true when it finished, false when it failed and was reported under `label`.
    bool Run(const std::string& label, const Work& work) const;
    // The same for the debug operations: the label is empty and the parameters too.
    bool RunDebug(const Work& work) const;

    // One reporting function per label.
    bool RunUndo(const Work& work) const { return Run(ThrowEventLabels::UNDO, work); }
    bool RunRedo(const Work& work) const { return Run(ThrowEventLabels::REDO, work); }
    bool RunReset(const Work& work) const { return Run(ThrowEventLabels::RESET, work); }
    bool RunReadMask(const Work& work) const { return Run(ThrowEventLabels::READ_MASK, work); }
    bool RunFatal(const Work& work) const { return Run(ThrowEventLabels::FATAL_ERROR, work); }
    bool RunCopyPaste(const Work& work) const { return Run(ThrowEventLabels::COPYPASTE, work); }
    bool RunSceneRendering(const Work& work) const { return Run(ThrowEventLabels::SCENE_RENDERING, work); }
    bool RunSave(const Work& work) const { return Run(ThrowEventLabels::SAVE, work); }
    bool RunSaveMask(const Work& work) const { return Run(ThrowEventLabels::SAVE_MASK, work); }
    bool RunResizeMask(const Work& work) const { return Run(ThrowEventLabels::RESIZE_MASK, work); }
    // Loading a background picture: the parameters gain "FILE_NAME" with the picture's name.
    bool RunOpen(const std::string& fileName, const Work& work) const;

    // Delivers a throw event for a failure captured before.
    void Report(const std::string& label, const boost::exception_ptr& exception, const Params& params) const;

private:
    bool RunWith(const std::string& label, const std::function<Params()>& params, const Work& work) const;

    const CoreEventHandlerList& m_handlers;
    std::function<Params()> m_params;
};

// The engine's one fatal error: the first failure of the current-frame computation, kept for the
// life of the engine and reported again by every later check.
class FatalErrorState
{
public:
    void Set(const boost::exception_ptr& exception);
    bool IsSet() const;
    // False at once without a fatal error; otherwise delivers it under "FATAL_ERROR" and returns true.
    bool Check(const CoreEventReporter& reporter, const CoreEventReporter::Params& params) const;

private:
    mutable std::mutex m_mutex;
    bool m_fatalError = false;
    boost::exception_ptr m_fatalException;
};
}
