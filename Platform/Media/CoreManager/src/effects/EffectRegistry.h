#pragma once

#include <Korvel/Proc/IEffectFactory.h>
#include <Korvel/Proc/IEffectRegistry.h>
#include <Korvel/Proc/IFactoryDataVideo.h>

#include <boost/intrusive_ptr.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace Korvel::Core::Details
{
// The effect factory and the registry plug-ins fill. Implementations keep registration order;
// ImplNames::DEFAULT resolves to DEFAULT, else FFMPEG, KORVEL, "OPENCV_IMPL_S" (first present),
// else the first one registered. Null factory data means `defaultFrames`.
class EffectRegistry final : public RefCounted<Proc::IEffectFactory>, public Proc::IEffectRegistry
{
public:
    explicit EffectRegistry(boost::intrusive_ptr<const Proc::IFactoryDataVideo> defaultFrames);

    void RegisterOneInputVideoEffect(const std::string& classId, const std::string& implName, OneInputCreator creator,
                                     int priority) override;
    void RegisterTwoInputVideoEffect(const std::string& classId, const std::string& implName, TwoInputCreator creator,
                                     int priority) override;
    void RegisterVarInputVideoEffect(const std::string& classId, const std::string& implName, VarInputCreator creator,
                                     int priority) override;

    boost::intrusive_ptr<Proc::IOneInputEffectVideo> CreateOneInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const override;
    boost::intrusive_ptr<Proc::ITwoInputEffectVideo> CreateTwoInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const override;
    boost::intrusive_ptr<Proc::IVarInputEffectVideo> CreateVarInputEffectVideo(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const override;
    boost::intrusive_ptr<Proc::IEffect> CreateEffect(
        const std::string& classId, const std::string& implName,
        boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const override;

    std::vector<std::string> GetOneInputImpls(const std::string& classId) const override;
    std::vector<std::string> GetTwoInputImpls(const std::string& classId) const override;
    std::vector<std::string> GetVarInputImpls(const std::string& classId) const override;

    // Removes every registration, then registers the built-in effects again.
    void Reset();

private:
    template <class Creator>
    struct Entry
    {
        std::string classId;
        std::string implName;
        Creator creator;
        int priority;
    };
    template <class Creator>
    using Table = std::vector<Entry<Creator>>;

    template <class Creator>
    void Register(Table<Creator>& table, const std::string& classId, const std::string& implName, Creator creator,
                  int priority);
    template <class Creator>
    Creator Resolve(const Table<Creator>& table, const std::string& classId, const std::string& implName) const;
    template <class Creator>
    static std::vector<std::string> Impls(const Table<Creator>& table, const std::string& classId);

    void RegisterBuiltIns();
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> Frames(
        const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& factoryData) const;
    [[noreturn]] static void ThrowNoEffect(const std::string& classId, const std::string& implName);

    boost::intrusive_ptr<const Proc::IFactoryDataVideo> m_defaultFrames;
    mutable std::mutex m_mutex;
    Table<OneInputCreator> m_oneInput;
    Table<TwoInputCreator> m_twoInput;
    Table<VarInputCreator> m_varInput;
};
}
