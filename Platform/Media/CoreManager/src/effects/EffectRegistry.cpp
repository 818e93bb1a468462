#include "EffectRegistry.h"

#include "ColorspaceConverterEffect.h"
#include "ExtraAlphaExtractorEffect.h"
#include "FrameDownloaderEffect.h"
#include "GeometryEffects.h"
#include "ResizerEffect.h"

#include <Korvel/Exception.h>
#include <Korvel/Proc/EffectException.h>
#include <Korvel/Proc/ImplNames.h>
#include <Korvel/Proc/SettingsColorspaceConverter.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectExtraAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectPad.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectTranspose.h>
#include <Korvel/Proc/SettingsFrameDownloader.h>
#include <Korvel/Proc/SettingsResizer.h>

#include <boost/throw_exception.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvel::Core::Details
{
namespace
{
const char* const OPENCV_IMPL = "OPENCV_IMPL_S";
}

EffectRegistry::EffectRegistry(boost::intrusive_ptr<const Proc::IFactoryDataVideo> defaultFrames)
    : m_defaultFrames(std::move(defaultFrames))
{
    RegisterBuiltIns();
}

void EffectRegistry::RegisterBuiltIns()
{
    RegisterOneInputVideoEffect(Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::DEFAULT, &CreateResizerEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsResizer::CLASS_ID, Proc::ImplNames::FFMPEG, &CreateResizerEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsColorspaceConverter::CLASS_ID, Proc::ImplNames::DEFAULT,
                                &CreateColorspaceConverterEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsFrameDownloader::CLASS_ID, Proc::ImplNames::DEFAULT,
                                &CreateFrameDownloaderEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectExtraAlphaExtractor::CLASS_ID, Proc::ImplNames::DEFAULT,
                                &CreateExtraAlphaExtractorEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectCrop::CLASS_ID, Proc::ImplNames::DEFAULT, &CreateCropEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectFlip::CLASS_ID, Proc::ImplNames::DEFAULT, &CreateFlipEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectTranspose::CLASS_ID, Proc::ImplNames::DEFAULT,
                                &CreateTransposeEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectRotate::CLASS_ID, Proc::ImplNames::DEFAULT, &CreateRotateEffect, 0);
    RegisterOneInputVideoEffect(Proc::SettingsEffectPad::CLASS_ID, Proc::ImplNames::DEFAULT, &CreatePadEffect, 0);
}

void EffectRegistry::Reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_oneInput.clear();
        m_twoInput.clear();
        m_varInput.clear();
    }
    RegisterBuiltIns();
}

template <class Creator>
void EffectRegistry::Register(Table<Creator>& table, const std::string& classId, const std::string& implName,
                              Creator creator, int priority)
{
    if (!creator)
        boost::throw_exception(Korvel::AddStack(std::invalid_argument("Null effect creator for " + classId + "/"
                                                                      + implName)),
                               BOOST_CURRENT_LOCATION);
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto same = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
        return entry.classId == classId && entry.implName == implName;
    });
    if (same != table.end())
        *same = Entry<Creator>{classId, implName, creator, priority};
    else
        table.push_back(Entry<Creator>{classId, implName, creator, priority});
}

template <class Creator>
Creator EffectRegistry::Resolve(const Table<Creator>& table, const std::string& classId,
                                const std::string& implName) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto find = [&](const std::string& name) -> Creator {
        for (const auto& entry : table)
            if (entry.classId == classId && entry.implName == name)
                return entry.creator;
        return nullptr;
    };
    if (Creator exact = find(implName))
        return exact;
    if (implName != Proc::ImplNames::DEFAULT)
        return nullptr;
    for (const std::string& fallback : {Proc::ImplNames::FFMPEG, Proc::ImplNames::KORVEL, std::string(OPENCV_IMPL)})
        if (Creator creator = find(fallback))
            return creator;
    for (const auto& entry : table)
        if (entry.classId == classId)
            return entry.creator;
    return nullptr;
}

template <class Creator>
std::vector<std::string> EffectRegistry::Impls(const Table<Creator>& table, const std::string& classId)
{
    std::vector<std::string> names;
    for (const auto& entry : table)
        if (entry.classId == classId)
            names.push_back(entry.implName);
    return names;
}

void EffectRegistry::RegisterOneInputVideoEffect(const std::string& classId, const std::string& implName,
                                                 OneInputCreator creator, int priority)
{
    Register(m_oneInput, classId, implName, creator, priority);
}

void EffectRegistry::RegisterTwoInputVideoEffect(const std::string& classId, const std::string& implName,
                                                 TwoInputCreator creator, int priority)
{
    Register(m_twoInput, classId, implName, creator, priority);
}

void EffectRegistry::RegisterVarInputVideoEffect(const std::string& classId, const std::string& implName,
                                                 VarInputCreator creator, int priority)
{
    Register(m_varInput, classId, implName, creator, priority);
}

boost::intrusive_ptr<const Proc::IFactoryDataVideo> EffectRegistry::Frames(
    const boost::intrusive_ptr<const Proc::IFactoryDataVideo>& factoryData) const
{
    return factoryData ? factoryData : m_defaultFrames;
}

void EffectRegistry::ThrowNoEffect(const std::string& classId, const std::string& implName)
{
    boost::throw_exception(Korvel::AddStack(Proc::EffectException("No effect " + classId + "/" + implName)),
                           BOOST_CURRENT_LOCATION);
}

boost::intrusive_ptr<Proc::IOneInputEffectVideo> EffectRegistry::CreateOneInputEffectVideo(
    const std::string& classId, const std::string& implName,
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const
{
    const auto creator = Resolve(m_oneInput, classId, implName);
    if (!creator)
        ThrowNoEffect(classId, implName);
    auto effect = creator(boost::intrusive_ptr<const Proc::IEffectFactory>(this), Frames(factoryData));
    if (!effect)
        ThrowNoEffect(classId, implName);
    return effect;
}

boost::intrusive_ptr<Proc::ITwoInputEffectVideo> EffectRegistry::CreateTwoInputEffectVideo(
    const std::string& classId, const std::string& implName,
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const
{
    const auto creator = Resolve(m_twoInput, classId, implName);
    if (!creator)
        ThrowNoEffect(classId, implName);
    auto effect = creator(boost::intrusive_ptr<const Proc::IEffectFactory>(this), Frames(factoryData));
    if (!effect)
        ThrowNoEffect(classId, implName);
    return effect;
}

boost::intrusive_ptr<Proc::IVarInputEffectVideo> EffectRegistry::CreateVarInputEffectVideo(
    const std::string& classId, const std::string& implName,
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const
{
    const auto creator = Resolve(m_varInput, classId, implName);
    if (!creator)
        ThrowNoEffect(classId, implName);
    auto effect = creator(boost::intrusive_ptr<const Proc::IEffectFactory>(this), Frames(factoryData));
    if (!effect)
        ThrowNoEffect(classId, implName);
    return effect;
}

boost::intrusive_ptr<Proc::IEffect> EffectRegistry::CreateEffect(
    const std::string& classId, const std::string& implName,
    boost::intrusive_ptr<const Proc::IFactoryDataVideo> factoryData) const
{
    if (Resolve(m_oneInput, classId, implName))
        return CreateOneInputEffectVideo(classId, implName, factoryData);
    if (Resolve(m_twoInput, classId, implName))
        return CreateTwoInputEffectVideo(classId, implName, factoryData);
    if (Resolve(m_varInput, classId, implName))
        return CreateVarInputEffectVideo(classId, implName, factoryData);
    ThrowNoEffect(classId, implName);
}

std::vector<std::string> EffectRegistry::GetOneInputImpls(const std::string& classId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Impls(m_oneInput, classId);
}

std::vector<std::string> EffectRegistry::GetTwoInputImpls(const std::string& classId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Impls(m_twoInput, classId);
}

std::vector<std::string> EffectRegistry::GetVarInputImpls(const std::string& classId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Impls(m_varInput, classId);
}
}
