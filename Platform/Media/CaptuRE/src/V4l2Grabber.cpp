/*
 * Reads camera pictures through V4L2 memory-mapped streaming and turns them into frames of the
 * requested size and pixel format. Start opens the node, sets format and rate, maps and queues the
 * buffers and switches streaming on; Stop takes this down in reverse and also cleans up after a
 * Start that failed halfway. A Grab that gets a picture borrows one filled buffer from the driver,
 * converts it and hands the buffer back. Start must succeed before Grab, since SetFormat creates
 * the converter that Grab uses.
 */
#include "FrameConverter.h"
#include "FrameGrabber.h"

#include <glog/logging.h>

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace Korvel::CaptuRE
{
namespace
{
// The driver may grant a different number; MapBuffers works with the granted count and needs at
// least two.
constexpr unsigned kBufferCount = 4;

// Repeats an ioctl that a signal interrupted; on other failures errno is left for the caller to
// inspect.
int Control(int fd, unsigned long request, void* argument)
{
    int result;
    do
        result = ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

// Reads errno, so call it right after the failed call, before anything else can overwrite the
// value.
std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// Memory-mapped streaming from a V4L2 capture node.
class V4l2Grabber final : public IFrameGrabber
{
public:
    V4l2Grabber(std::string node, const VideoMode& mode, FrameRate rate, Korvel::PixFmt format, Stamp stamp)
        : m_node(std::move(node))
        , m_mode(mode)
        , m_rate(rate)
        , m_format(format)
        , m_stamp(std::move(stamp))
    {
    }

    ~V4l2Grabber() override { Stop(); }

    // The order matters: buffer sizes depend on the format, so SetFormat runs before MapBuffers,
    // and the buffers are queued before streaming begins so the driver has somewhere to write.
    void Start() override
    {
        // With O_NONBLOCK a dequeue without a ready picture fails with EAGAIN instead of blocking,
        // so poll alone sets how long Grab waits.
        m_fd = open(m_node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            throw std::runtime_error(SystemError("Cannot open " + m_node));
        try
        {
            SetFormat();
            SetRate();
            MapBuffers();
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            if (Control(m_fd, VIDIOC_STREAMON, &type) != 0)
                throw std::runtime_error(SystemError("Cannot start streaming from " + m_node));
            m_streaming = true;
        }
        catch (...)
        {
            // Stop copes with the stage reached: m_streaming is still false here, and m_buffers
            // holds just the mappings made so far.
            Stop();
            throw;
        }
    }

    GrabResult Grab(std::chrono::milliseconds wait) override
    {
        // The failure arises in the Requeue destructor, after that call's result is settled, so
        // the next call reports it.
        if (m_requeueFailed)
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << "Camera " << m_node << " takes no more buffers";
            return {GrabResult::Lost, nullptr};
        }
        pollfd waiting{m_fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(wait.count()));
        if (ready < 0)
            return errno == EINTR ? GrabResult{} : GrabResult{GrabResult::Lost, nullptr};
        if (ready == 0)
            return {};

        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        // poll also wakes for errors and hang-ups, so the dequeue decides: EAGAIN means no picture
        // after all, EIO costs one picture, and other errors mean the device is lost.
        if (Control(m_fd, VIDIOC_DQBUF, &buffer) != 0)
        {
            if (errno == EAGAIN)
                return {};
            if (errno == EIO)
                throw FrameError(SystemError("Cannot read a picture from " + m_node));
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << SystemError("Camera " + m_node + " is gone");
            return {GrabResult::Lost, nullptr};
        }
        // Taken before the conversion, so its running time does not shift the stamp.
        const std::int64_t stamp = m_stamp();
        // Gives the buffer back on every way out below, exceptions included; otherwise a few
        // broken pictures would leave the driver without buffers. It runs after the conversion,
        // which reads the mapped memory.
        struct Requeue
        {
            V4l2Grabber& grabber;
            v4l2_buffer& buffer;
            ~Requeue()
            {
                if (Control(grabber.m_fd, VIDIOC_QBUF, &buffer) != 0)
                    grabber.m_requeueFailed = true;
            }
        } requeue{*this, buffer};

        if ((buffer.flags & V4L2_BUF_FLAG_ERROR) || buffer.index >= m_buffers.size())
            throw FrameError("The camera marked a picture as broken");
        const Mapping& mapping = m_buffers[buffer.index];
        // A bytesused of 0 counts as a full buffer, and a value beyond the mapping is cut: with
        // length 614400, both 0 and 700000 give 614400.
        const std::size_t used
            = buffer.bytesused ? std::min<std::size_t>(buffer.bytesused, mapping.length) : mapping.length;
        auto frame = m_converter->Convert(static_cast<const std::uint8_t*>(mapping.start), used, m_bytesPerLine);
        frame->SetTimeStamp(stamp);
        // Microseconds, rounded down: 30 fps gives 33333, 30000/1001 gives 1000000 * 1001 / 30000
        // = 33366; rate 0 gives 0.
        frame->SetDuration(m_rate > 0 ? 1000000LL * m_rate.denominator() / m_rate.numerator() : 0);
        return {GrabResult::Frame, frame};
    }

    void Stop() override
    {
        if (m_fd < 0)
            return;
        if (m_streaming)
        {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Control(m_fd, VIDIOC_STREAMOFF, &type);
            m_streaming = false;
        }
        for (const Mapping& mapping : m_buffers)
            munmap(mapping.start, mapping.length);
        m_buffers.clear();
        // A zero count asks the driver to free its buffers; they are unmapped first because a
        // driver can refuse while mappings exist.
        v4l2_requestbuffers release{};
        release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        release.memory = V4L2_MEMORY_MMAP;
        Control(m_fd, VIDIOC_REQBUFS, &release);
        close(m_fd);
        m_fd = -1;
    }

private:
    struct Mapping
    {
        void* start;
        std::size_t length;
    };

    void SetFormat()
    {
        v4l2_format format{};
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        format.fmt.pix.width = m_mode.width;
        format.fmt.pix.height = m_mode.height;
        format.fmt.pix.pixelformat = m_mode.fourcc;
        format.fmt.pix.field = V4L2_FIELD_ANY;
        // VIDIOC_S_FMT may succeed with other values than asked for and writes back what the
        // driver chose. Another pixel format is an error; another size is accepted and scaled by
        // the converter.
        if (Control(m_fd, VIDIOC_S_FMT, &format) != 0)
            throw std::runtime_error(SystemError("Cannot set the mode of " + m_node));
        if (format.fmt.pix.pixelformat != m_mode.fourcc || format.fmt.pix.width == 0 || format.fmt.pix.height == 0)
            throw std::runtime_error("The camera " + m_node + " refused its own mode "
                                     + ModeDescription(m_mode.width, m_mode.height));
        if (format.fmt.pix.width != m_mode.width || format.fmt.pix.height != m_mode.height)
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << m_node << " captures "
                         << ModeDescription(format.fmt.pix.width, format.fmt.pix.height) << " instead of "
                         << ModeDescription(m_mode.width, m_mode.height) << "; pictures are scaled";
        // Compressed pictures have no fixed line length, hence 0 for MJPEG.
        m_bytesPerLine = m_mode.fourcc == V4L2_PIX_FMT_MJPEG ? 0 : format.fmt.pix.bytesperline;
        m_converter = std::make_unique<FrameConverter>(m_mode.fourcc, format.fmt.pix.width, format.fmt.pix.height,
                                                       m_mode.width, m_mode.height, m_format);
    }

    void SetRate()
    {
        if (m_rate <= 0)
            return;
        v4l2_streamparm parameters{};
        parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // V4L2 wants seconds per frame, the inverse of the rate: 30000/1001 fps becomes
        // 1001/30000.
        parameters.parm.capture.timeperframe.numerator = static_cast<std::uint32_t>(m_rate.denominator());
        parameters.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(m_rate.numerator());
        if (Control(m_fd, VIDIOC_S_PARM, &parameters) != 0)
            LOG(WARNING) << __PRETTY_FUNCTION__ << ": " << SystemError("Cannot set the frame rate of " + m_node);
    }

    void MapBuffers()
    {
        v4l2_requestbuffers request{};
        request.count = kBufferCount;
        request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        request.memory = V4L2_MEMORY_MMAP;
        if (Control(m_fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 2)
            throw std::runtime_error(SystemError("Cannot get capture buffers of " + m_node));
        for (unsigned index = 0; index < request.count; ++index)
        {
            v4l2_buffer buffer{};
            buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            buffer.memory = V4L2_MEMORY_MMAP;
            buffer.index = index;
            if (Control(m_fd, VIDIOC_QUERYBUF, &buffer) != 0)
                throw std::runtime_error(SystemError("Cannot query a capture buffer of " + m_node));
            void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buffer.m.offset);
            if (start == MAP_FAILED)
                throw std::runtime_error(SystemError("Cannot map a capture buffer of " + m_node));
            // Recorded before queueing, so Stop unmaps it if VIDIOC_QBUF fails. Buffers are added
            // in index order, which lets Grab look one up by buffer.index.
            m_buffers.push_back({start, buffer.length});
            if (Control(m_fd, VIDIOC_QBUF, &buffer) != 0)
                throw std::runtime_error(SystemError("Cannot queue a capture buffer of " + m_node));
        }
    }

    const std::string m_node;
    const VideoMode m_mode;
    const FrameRate m_rate;
    const Korvel::PixFmt m_format;
    const Stamp m_stamp;
    std::unique_ptr<FrameConverter> m_converter;
    std::uint32_t m_bytesPerLine = 0;
    std::vector<Mapping> m_buffers;
    int m_fd = -1;
    bool m_streaming = false;
    bool m_requeueFailed = false;
};
}

std::unique_ptr<IFrameGrabber> CreateV4l2Grabber(const std::string& node, const VideoMode& mode, FrameRate rate,
                                                 Korvel::PixFmt format, IFrameGrabber::Stamp stamp)
{
    return std::make_unique<V4l2Grabber>(node, mode, rate, format, std::move(stamp));
}
}
