#pragma once

#include "Capture/Exception.h"
#include "Capture/Provider.h"

#include "Korvel/Proc/IStreamAudio.h"
#include "Korvel/Proc/IStreamVideo.h"
#include "Korvel/RefCount.h"
#include "Korvel/Rv/CaptureSettings/CaptureSettings.h"

#include <QRect>

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Korvel::Rv
{
// One capture input as a chain of links; each link owns the one it wraps. The engine calls
// SetSettings once on the outermost link, StartCapture, Read until null or StopCapture, then
// StopCapture; a source may be started again after that.
class ICaptureSource : public virtual Korvel::IRefCountable
{
public:
    // Kind of the source that failed.
    enum Kind : std::int32_t
    {
        KindAudio = 0,
        KindVideo = 1,
    };

    class Exception : public virtual Korvel::Rv::Exception
    {
    public:
        explicit Exception(std::int32_t sourceKind, const std::string& description = {})
            : kind(sourceKind)
        {
            if (!description.empty())
                *this << Korvel::TagDescription(description);
        }
        std::int32_t kind;
    };
    // The chain cannot be built or set up.
    class InitializationException : public Exception
    {
    public:
        using Exception::Exception;
    };
    // A read failed while capturing.
    class ReadException : public Exception
    {
    public:
        using Exception::Exception;
    };

    ~ICaptureSource() override = default;

    virtual void StartCapture() = 0;
    virtual void StopCapture() = 0;
    // Asked from any thread (a queue's capture thread polls it while the controller's thread
    // starts and stops the source), so implementations keep the flag thread-safe.
    virtual bool IsCapturing() const = 0;
    virtual void SetSettings(const CaptureSettings& settings, const Provider& provider) = 0;
    virtual Provider GetProvider() const = 0;
};

using CaptureSourcePtr = boost::intrusive_ptr<ICaptureSource>;

class IVideoCaptureSource : public virtual Korvel::Proc::IStreamVideo, public virtual ICaptureSource
{
public:
    ~IVideoCaptureSource() override = default;
    virtual QRect GetCapturingRect() const = 0;
    virtual double GetScaleFactor() const = 0;
};

class IAudioCaptureSource : public virtual Korvel::Proc::IStreamAudio, public virtual ICaptureSource
{
public:
    ~IAudioCaptureSource() override = default;
    virtual void SetVolume(double volume) = 0;
    virtual double GetVolume() const = 0;
    virtual bool DoesVolumeControlAvailable() const = 0;
};

// An audio source that mixes others.
class IAudioMultiCaptureSource : public virtual IAudioCaptureSource
{
public:
    ~IAudioMultiCaptureSource() override = default;
    virtual std::vector<boost::intrusive_ptr<IAudioCaptureSource>> GetSources() const = 0;
};

// The web camera cannot be opened or set up. Always of the video kind, without description.
// The camera source names it as its nested VideoCameraCaptureSourceException; the controller
// tells it apart from other initialisation errors.
class VideoCameraCaptureSourceException : public ICaptureSource::InitializationException
{
public:
    VideoCameraCaptureSourceException()
        : InitializationException(ICaptureSource::KindVideo)
    {
    }
};

// Told about every frame read through a preview link, on the reading thread.
template <class Data>
class ICaptureSourcePreviewObserver
{
public:
    virtual ~ICaptureSourcePreviewObserver() = default;
    virtual void OnPreviewFrame(const std::string& previewId, const boost::intrusive_ptr<Data>& data) = 0;
};

// The data type that a capture-source interface reads: IDataVideo or IDataAudio.
template <class Interface>
using CaptureDataOf = typename decltype(std::declval<Interface&>().Read())::element_type;

// The kind of source (ICaptureSource::Kind) of a capture-source interface.
template <class Interface>
constexpr std::int32_t CaptureSourceKindOf()
{
    return std::is_base_of<IVideoCaptureSource, Interface>::value ? ICaptureSource::KindVideo : ICaptureSource::KindAudio;
}

}
