/*
 * Each Process here is a fixed frame around the derived effect's ProcessInternalImpl: it logs the
 * start, does its checks, calls the implementation and then counts the run. An exception from the
 * implementation skips the count, so m_processed holds only runs that returned normally. Settings
 * arrive through the general interface, are cast to the effect's own type and end in the virtual
 * SetSettings(S const&), which effects override to react to a change.
 */
#pragma once

// The family every photo effect derives from: EffectBase<Interface, Settings> keeps the
// framework's factories and the settings and counts completed runs; EffectBaseOneInput,
// EffectBaseTwoInput and EffectBaseVarInput supply Process for their arity, logging
// "<CLASS_ID>_<KORVEL> starts/is empty/done" at verbose level 30.

#include <Korvel/Core/Property.h>
#include <Korvel/Core/Statistics.h>
#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IFactoryDataVideo.h>
#include <Korvel/Proc/IOneInputEffectVideo.h>
#include <Korvel/Proc/ITwoInputEffectVideo.h>
#include <Korvel/Proc/IVarInputEffectVideo.h>
#include <Korvel/Proc/ImplNames.h>

#include <boost/intrusive_ptr.hpp>
#include <boost/throw_exception.hpp>
#include <glog/logging.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Korvel::Proc
{
namespace Details
{
// Tells at compile time whether a settings type has a const IsEmpty(). This general form answers
// no; the specialization below is chosen when the call compiles.
template <class S, class = void>
struct HasIsEmpty : std::false_type
{
};
template <class S>
struct HasIsEmpty<S, std::void_t<decltype(std::declval<S const&>().IsEmpty())>> : std::true_type
{
};

// Throws std::logic_error, not EffectException, so a caller's programming error can be told from
// bad input. The caller passes its own __func__, because taken here it would name this helper.
[[noreturn]] inline void RefuseNullFrame(char const* function)
{
    boost::throw_exception(Korvel::AddStack(std::logic_error("null frame")),
                           boost::source_location(__FILE__, __LINE__, function));
}

// Bad input of an effect: EffectException with the text, thrown from `where`.
[[noreturn]] inline void RefuseInput(std::string const& text, boost::source_location const& where)
{
    boost::throw_exception(Korvel::AddStack(EffectException(text)), where);
}
}

template <class I, class S>
class EffectBase : public I
{
public:
    using SettingsType = S;

    EffectBase(boost::intrusive_ptr<IEffectFactory const> const& factory,
               boost::intrusive_ptr<IFactoryDataVideo const> const& factoryData)
        : m_factory(factory), m_factoryData(factoryData)
    {
    }

    void UpdateFormatCodec(boost::intrusive_ptr<Conf::IFormatCodecVideo>&) override {}

    // Puts the settings back to their defaults. An override that wants to keep them, or has
    // further state to drop, must do so itself.
    void Reset() override { m_settings = S(); }

    Core::Property GetSettings() const override { return Core::Property(std::string()); }
    Settings const& GetSettingsBase() const override { return m_settings; }
    void SetSettings(Core::Property const&) override {}
    // Casting a reference throws std::bad_cast when the settings belong to another effect. The
    // call then goes to the virtual overload for S, so an effect's override is reached from here
    // as well.
    void SetSettings(Settings const& settings) override { SetSettings(dynamic_cast<S const&>(settings)); }

    // Equal settings change nothing; others reset the effect first.
    virtual void SetSettings(S const& settings)
    {
        if (m_settings == settings)
            return;
        // The order matters: Reset may overwrite m_settings with defaults, so the new settings
        // have to be stored after it.
        this->Reset();
        m_settings = settings;
    }

    // Combines the counters with the effect's name, then lets the derived effect add its own
    // entries through UpdateStatistic.
    Core::Property GetStatistic() const override
    {
        Core::Property statistic = Core::MakeStatistics("GetStatistic", m_timeTotal, m_processed);
        statistic.SetChildT(Core::PerformanceTimer::IMPL_NAME, EffectName());
        this->UpdateStatistic(statistic);
        return statistic;
    }

    void UpdateStatistic(Core::Property&) const override {}

protected:
    static std::string EffectName() { return S::CLASS_ID + "_" + ImplNames::KORVEL; }

    bool SettingsAreEmpty() const
    {
        // The branch has to be if constexpr: the call to IsEmpty() is discarded for settings that
        // lack it, where a plain if would not compile. Such settings count as never empty.
        if constexpr (Details::HasIsEmpty<S>::value)
            return m_settings.IsEmpty();
        else
            return false;
    }

    void LogStarts() const { VLOG(30) << EffectName() << " starts"; }
    void LogEmpty() const { VLOG(30) << EffectName() << " is empty"; }
    // Also counts the run, so it must be called once per completed run and not on the empty path.
    void LogDone()
    {
        ++m_processed;
        VLOG(30) << EffectName() << " done";
    }

    boost::intrusive_ptr<IEffectFactory const> m_factory;
    boost::intrusive_ptr<IFactoryDataVideo const> m_factoryData;
    S m_settings;
    std::int64_t m_timeTotal = 0;
    std::uint64_t m_processed = 0;
};

template <class I, class S>
class EffectBaseOneInput : public EffectBase<I, S>
{
public:
    using EffectBase<I, S>::EffectBase;
    using I::ProcessData;

    // Checks for null before the interface's own ProcessData receives the pointer.
    void ProcessData(boost::intrusive_ptr<IData>& data) override
    {
        if (!data)
            Details::RefuseNullFrame(__func__);
        I::ProcessData(data);
    }

    // Runs the effect; the frame keeps its time stamp and duration even when it is replaced.
    void Process(boost::intrusive_ptr<IDataVideo>& frame) override
    {
        this->LogStarts();
        // Empty settings are tested before the frame, so an effect with nothing to do accepts a
        // null frame and leaves it as it is.
        if (this->SettingsAreEmpty())
        {
            this->LogEmpty();
            return;
        }
        if (!frame)
            Details::RefuseNullFrame(__func__);
        // Read before the call, because the implementation gets the pointer by reference and may
        // swap in another frame or set it to null.
        const std::int64_t timeStamp = frame->GetTimeStamp();
        const std::int64_t duration = frame->GetDuration();
        ProcessInternalImpl(frame);
        if (frame)
        {
            frame->SetTimeStamp(timeStamp);
            frame->SetDuration(duration);
        }
        this->LogDone();
    }

    // Does the actual work. When called through Process the frame is not null and the settings are
    // not empty; a direct call has neither guarantee.
    virtual void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame) = 0;
};

template <class I, class S>
class EffectBaseTwoInput : public EffectBase<I, S>
{
public:
    using EffectBase<I, S>::EffectBase;
    using I::ProcessData;

    void ProcessData(boost::intrusive_ptr<IData>& data, boost::intrusive_ptr<IData const> const& second) override
    {
        if (!data || !second)
            Details::RefuseNullFrame(__func__);
        I::ProcessData(data, second);
    }

    // Unlike the one-input version this does not put the time stamp and duration back, so an
    // implementation that replaces the frame has to see to them itself.
    void Process(boost::intrusive_ptr<IDataVideo>& frame, boost::intrusive_ptr<IDataVideo const> const& second) override
    {
        this->LogStarts();
        if (this->SettingsAreEmpty())
        {
            this->LogEmpty();
            return;
        }
        if (!frame || !second)
            Details::RefuseNullFrame(__func__);
        ProcessInternalImpl(frame, second);
        this->LogDone();
    }

    virtual void ProcessInternalImpl(boost::intrusive_ptr<IDataVideo>& frame,
                                     boost::intrusive_ptr<IDataVideo const> const& second) = 0;
};

template <class I, class S>
class EffectBaseVarInput : public EffectBase<I, S>
{
public:
    using EffectBase<I, S>::EffectBase;
    using I::Process;

    // Neither empty settings nor an empty list or null frames are checked here; the implementation
    // has to deal with them.
    boost::intrusive_ptr<IDataVideo> Process(std::vector<boost::intrusive_ptr<IDataVideo>> const& frames) override
    {
        this->LogStarts();
        boost::intrusive_ptr<IDataVideo> result = ProcessInternalImpl(frames);
        this->LogDone();
        return result;
    }

    virtual boost::intrusive_ptr<IDataVideo> ProcessInternalImpl(std::vector<boost::intrusive_ptr<IDataVideo>> const& frames) = 0;
};

}
