/*
 * Builds the messages that pass between a media info extractor and its caller; each constructor
 * only stores its arguments. Create hands out the extracted-info message through the general
 * message interface.
 */
#include <Korvel/ClientAPI/MediaInfoMessages.h>

namespace Korvel::ClientAPI
{
ExtractMediaInfoMessage::ExtractMediaInfoMessage(const ioPath& path, const Core::Property& params)
    : m_path(path), m_params(params)
{
}

MediaInfoExtractedMessage::MediaInfoExtractedMessage(boost::intrusive_ptr<const MediaSourceInfo> info, bool isLast)
    : m_info(std::move(info)), m_isLast(isLast)
{
}

boost::intrusive_ptr<Proc::IMediaInfoExtractorMessage> MediaInfoExtractedMessage::Create(
    const boost::intrusive_ptr<const MediaSourceInfo>& info, bool isLast)
{
    // The returned intrusive_ptr is made from the raw pointer and takes the first reference.
    return new MediaInfoExtractedMessage(info, isLast);
}

ErrorMessage::ErrorMessage(const std::string& description, Proc::TranscodingErrors errorCode, const ioPath& path,
                           bool isLast)
    : m_description(description), m_errorCode(errorCode), m_path(path), m_isLast(isLast)
{
}
}
