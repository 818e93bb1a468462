/*
 * Carries the requests, results and failures of the media-information protocol as
 * reference-counted objects. A receiver gets one through the common base, asks GetType which class
 * it holds, and then reads that class's getters. There are no setters, so the contents are fixed
 * at construction.
 */
#pragma once

#include <Korvel/ClientAPI/MediaSourceInfo.h>
#include <Korvel/Core/Property.h>
#include <Korvel/Proc/IMediaInfoExtractorMessage.h>
#include <Korvel/Proc/QuitMessage.h>
#include <Korvel/Proc/TranscodingErrors.h>
#include <Korvel/ioPath.h>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::ClientAPI
{
// Request to extract the information of a path: type 0, always the last message.
class ExtractMediaInfoMessage : public virtual Proc::IMediaInfoExtractorMessage
{
    KORVEL_REFCOUNT_IMPL

public:
    ExtractMediaInfoMessage(const ioPath& path, const Core::Property& params);

    int GetType() const override { return TYPE_EXTRACT_MEDIA_INFO; }
    bool IsLastMessage() const override { return true; }

    const ioPath& GetPath() const { return m_path; }
    const Core::Property& GetParams() const { return m_params; }

private:
    ioPath m_path;
    // Held by value, so the message stays usable after the property tree it was parsed from is
    // gone.
    Core::Property m_params;
};

// Extracted information: type 2.
class MediaInfoExtractedMessage : public virtual Proc::IMediaInfoExtractorMessage
{
    KORVEL_REFCOUNT_IMPL

public:
    // The constructor is private, so objects come from here, already as the base pointer that the
    // parsers return.
    static boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> Create(
        const boost::intrusive_ptr<const MediaSourceInfo>& info, bool isLast);

    int GetType() const override { return TYPE_MEDIA_INFO_EXTRACTED; }
    bool IsLastMessage() const override { return m_isLast; }

    const boost::intrusive_ptr<const MediaSourceInfo>& GetInfo() const { return m_info; }

private:
    MediaInfoExtractedMessage(boost::intrusive_ptr<const MediaSourceInfo> info, bool isLast);

    // Shares the information object instead of copying it; const keeps one holder from changing it
    // for the others.
    boost::intrusive_ptr<const MediaSourceInfo> m_info;
    // False while further results of the same request are still to come, as with the titles of a
    // DVD.
    bool m_isLast;
};

// A failure: type 3.
class ErrorMessage : public virtual Proc::IMediaInfoExtractorMessage
{
    KORVEL_REFCOUNT_IMPL

public:
    ErrorMessage(const std::string& description, Proc::TranscodingErrors errorCode, const ioPath& path, bool isLast);

    int GetType() const override { return TYPE_ERROR; }
    bool IsLastMessage() const override { return m_isLast; }

    const std::string& GetDescription() const { return m_description; }
    Proc::TranscodingErrors GetErrorCode() const { return m_errorCode; }
    const ioPath& GetPath() const { return m_path; }

private:
    std::string m_description;
    Proc::TranscodingErrors m_errorCode;
    ioPath m_path;
    bool m_isLast;
};
}
