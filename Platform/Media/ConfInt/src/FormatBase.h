#pragma once

// Shared implementation of the IFormat family: the own property tree, the metadata tree and,
// for codecs, the two parameter groups.

#include <Korvel/Conf/IFormatCodec.h>
#include <Korvel/Core/Exceptions.h>

#include <string>
#include <utility>
#include <vector>

namespace Korvel::Conf::Details
{
template <class Interface>
class FormatImpl : public Interface
{
public:
    const Core::Property& GetProperty() const override { return m_property; }
    void SetProperty(const Core::Property& property) override { m_property = property; }

    Core::Property& operator[](const std::string& key) override { return m_property.SetChild(key); }
    const Core::Property& operator[](const std::string& key) const override { return m_property[key]; }
    bool HasTag(const std::string& key) const override { return m_property.ChildExists(key); }
    bool RemoveTag(const std::string& key) override { return m_property.RemoveChild(key); }

    const Core::Property& GetMetadata() const override { return m_metadata; }
    void SetMetadata(const Core::Property& metadata) override { m_metadata = metadata; }
    void SetMetadataValue(const std::string& key, const std::string& value) override
    {
        m_metadata.SetChildT(key, value);
    }

protected:
    Core::Property m_property;
    Core::Property m_metadata{"metadata"};
};

template <class Interface>
class FormatCodecImpl : public FormatImpl<Interface>
{
public:
    std::string GetCodecId() const override
    {
        return this->template GetTag<std::string>(IFormatCodec::TAG_CODEC_ID, IFormatCodec::CODEC_ID_NONE);
    }
    void SetCodecId(const std::string& codecId) override { (*this)[IFormatCodec::TAG_CODEC_ID] = codecId; }

    const Core::Property& GetCommonParameters() const override { return m_common; }
    void SetCommonParameters(const Core::Property& parameters) override { m_common = parameters; }
    const Core::Property& GetEncodeParameters() const override { return m_encode; }
    void SetEncodeParameters(const Core::Property& parameters) override { m_encode = parameters; }

    std::vector<std::uint8_t> GetPrivateData() const override
    {
        if (!HasPrivateData())
            return {};
        const std::string& bytes = this->m_property[IFormatCodec::TAG_PRIVATE_DATA].GetString();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    void SetPrivateData(std::vector<std::uint8_t> data) override
    {
        if (data.empty())
            this->m_property.RemoveChild(IFormatCodec::TAG_PRIVATE_DATA);
        else
            (*this)[IFormatCodec::TAG_PRIVATE_DATA] = std::string(data.begin(), data.end());
    }
    bool HasPrivateData() const override { return this->m_property.ChildExists(IFormatCodec::TAG_PRIVATE_DATA); }

    const Core::Property* FindParameter(const std::string& key) const override
    {
        for (const Core::Property* group : {&this->m_property, &m_common, &m_encode})
        {
            const auto found = group->FindChild(key);
            if (found != group->end())
                return &*found;
        }
        return nullptr;
    }

protected:
    Core::Property m_common{"common"};
    Core::Property m_encode{"encode"};
};
}
