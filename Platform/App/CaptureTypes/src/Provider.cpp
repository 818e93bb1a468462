/*
 * Builds a camera input from a capture device, compares inputs by uid and writes them to a log
 * stream. The stream operator picks its wording by type and leaves the rectangle of screens and
 * windows to WriteArea.
 */
#include "Korvel/Rv/Provider.h"

namespace Korvel::Rv
{
Provider::Provider(const boost::intrusive_ptr<Korvel::CaptuRE::ICaptureDevice>& cameraDevice)
    : device(cameraDevice)
    , type(WebCamera)
{
    // A null device leaves uid and name empty, yet type is WebCamera all the same.
    if (device)
    {
        uid = device->GetId();
        name = device->GetName();
    }
}

bool operator==(const Provider& left, const Provider& right)
{
    return left.uid == right.uid;
}

bool operator!=(const Provider& left, const Provider& right)
{
    return !(left == right);
}

namespace
{
void WriteArea(std::ostream& stream, const QRect& area)
{
    // QRect's right() is left + width - 1, so 1 is added back: left 0 and right 1919 give 1920.
    stream << area.left() << "," << area.top() << ":" << (area.right() - area.left() + 1) << "x"
           << (area.bottom() - area.top() + 1);
}
}

std::ostream& operator<<(std::ostream& stream, const Provider& provider)
{
    switch (provider.type)
    {
    case Invalid:
        return stream << "Provider is INVALID";
    case Screen:
    case Window:
        stream << (provider.type == Screen ? "Provider for screen id=" : "Provider for window id=") << provider.id
               << " with name=" << provider.name << " uid=" << provider.uid << " captureArea=";
        WriteArea(stream, provider.captureArea);
        return stream;
    case WebCamera:
        return stream << "Provider for web-camera uid=" << provider.uid << " name=" << provider.name;
    default:
        break;
    }
    // Both audio kinds carry this bit; a type without it that has no case above writes nothing.
    if (provider.type & kAudioDeviceTypeBit)
    {
        stream << "Provider for audio type=" << static_cast<std::uint32_t>(provider.type) << " uid=" << provider.uid
               << " name=" << provider.name << " audioVolume=" << provider.audioVolume;
    }
    return stream;
}
}
