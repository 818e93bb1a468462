/*
 * Keeps the latest picture, its frame description, the background and the modes under one mutex,
 * and draws them on the window's thread. DisplayImage() converts a frame on the caller's thread,
 * stores it and queues Render(), which copies the shared state and draws without the lock. The
 * constructor settles on OpenGL or a backing store for the window's whole life, and Render() picks
 * the matching path by whether a context exists. Both paths get the picture's rectangle from
 * PlacePicture() through a callback, so a derived class can change the placement for either.
 */
#include "Korvel/Player/VideoPlaybackOpenglWindow.h"

#include "FitRect.h"

#include <Korvel/Util/ImageUtils.h>

#include <QBackingStore>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPainter>

#include <glog/logging.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace Korvel::Player
{
namespace
{
// Maps clip space to texture coordinates and turns the picture upright: y = 1, the top of the
// view, becomes 0, where the first uploaded row lies, and y = -1 becomes 1.
const char* const VERTEX_SHADER = R"(#version 120
attribute vec2 position;
varying vec2 coordinate;
void main()
{
    coordinate = vec2((position.x + 1.0) * 0.5, (1.0 - position.y) * 0.5);
    gl_Position = vec4(position, 0.0, 1.0);
})";

// The texture holds the picture's blue, green, red bytes as they are, in its red, green, blue.
const char* const FRAGMENT_SHADER = R"(#version 120
uniform sampler2D picture;
varying vec2 coordinate;
void main()
{
    gl_FragColor = vec4(texture2D(picture, coordinate).bgr, 1.0);
})";

// Corners in triangle strip order: bottom left, bottom right, top left, top right. They span all
// of clip space, so the viewport alone decides where the picture lands.
const GLfloat QUAD[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};

// Profiles exist only from OpenGL 3.2 on, so none is asked for with 2.1.
QSurfaceFormat RequestedFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::NoProfile);
    return format;
}

// An OpenGL 2.1 context, or null.
std::unique_ptr<QOpenGLContext> MakeContext()
{
    if (qEnvironmentVariableIntValue("LUMETRA_PLAYER_SOFTWARE") == 1)
        return nullptr;
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(RequestedFormat());
    // The format is only a request, so the context that was created is checked. Versions compare
    // as pairs: 2.0 is refused, 3.0 is accepted.
    if (!context->create() || context->isOpenGLES() ||
        context->format().version() < qMakePair(2, 1))
    {
        LOG(WARNING) << __PRETTY_FUNCTION__ << ": No OpenGL 2.1; the player paints in software";
        return nullptr;
    }
    return context;
}
}

struct VideoPlaybackOpenglWindow::Impl
{
    // Counts only; reaching zero deletes nothing.
    std::atomic<long> references{0};
    Util::ImageUtils converter;

    std::mutex mutex; // guards the picture, its frame's description, the background and the modes
    QImage picture;
    Conf::FrameInfo frameInfo;
    QColor background = Qt::black;
    int resizeMode = 0;
    int aspectRatio = 0;

    // Window thread.
    std::unique_ptr<QOpenGLContext> context;
    std::unique_ptr<QOpenGLShaderProgram> program;
    GLuint texture = 0;
    qint64 uploaded = 0; // cache key of the picture in the texture
    std::unique_ptr<QBackingStore> store;

    // Needs the context to be current. Builds the program and the texture on first use; a program
    // that failed to link is kept, so later calls return false without building and logging again,
    // and the window shows just its background.
    bool PrepareGL(QOpenGLFunctions& gl)
    {
        if (program)
            return program->isLinked();
        program = std::make_unique<QOpenGLShaderProgram>();
        program->addShaderFromSourceCode(QOpenGLShader::Vertex, VERTEX_SHADER);
        program->addShaderFromSourceCode(QOpenGLShader::Fragment, FRAGMENT_SHADER);
        // The location takes effect at linking, so it is bound before; RenderGL() feeds the
        // corners through attribute 0.
        program->bindAttributeLocation("position", 0);
        if (!program->link())
        {
            LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << program->log().toStdString();
            return false;
        }
        gl.glGenTextures(1, &texture);
        gl.glBindTexture(GL_TEXTURE_2D, texture);
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete and not show the picture.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Keeps linear filtering at the borders from blending in the opposite edge.
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return true;
    }

    void RenderGL(QWindow& window, const QImage& image, const QColor& colour, const std::function<QRect(QSize)>& placeIn)
    {
        if (!context->makeCurrent(&window))
            return;
        QOpenGLFunctions* gl = context->functions();
        // OpenGL works in device pixels: a window of 800x600 at a ratio of 1.5 has a view of
        // 1200x900.
        const QSize view = window.size() * window.devicePixelRatio();
        gl->glViewport(0, 0, view.width(), view.height());
        gl->glClearColor(colour.redF(), colour.greenF(), colour.blueF(), 1.f);
        // Clearing ignores the viewport, so the bands around the picture get the background too.
        gl->glClear(GL_COLOR_BUFFER_BIT);
        const QRect place = image.isNull() ? QRect() : placeIn(view);
        if (!place.isEmpty() && PrepareGL(*gl))
        {
            gl->glBindTexture(GL_TEXTURE_2D, texture);
            // Copies of a QImage share their cache key, so a repaint after a resize or an expose
            // reuses the texture; a new picture has a new key and is uploaded.
            if (uploaded != image.cacheKey())
            {
                // The rows go in as plain bytes, untouched by the driver (GL_BGRA uploads come out
                // with red and blue swapped in blocks on some drivers once the texture is drawn
                // again); the shader puts the channels in order.
                gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                // Rows of 32-bit pixels are multiples of 4 bytes, so they match the alignment set
                // above and need no row length.
                gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width(), image.height(), 0, GL_RGBA,
                                 GL_UNSIGNED_BYTE, image.constBits());
                uploaded = image.cacheKey();
            }
            // OpenGL counts rows from the bottom.
            gl->glViewport(place.x(), view.height() - place.bottom() - 1, place.width(), place.height());
            program->bind();
            program->setUniformValue("picture", 0);
            program->enableAttributeArray(0);
            program->setAttributeArray(0, GL_FLOAT, QUAD, 2);
            gl->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            program->disableAttributeArray(0);
            program->release();
        }
        // Swapped without a picture as well, so that the background appears.
        context->swapBuffers(&window);
    }

    void RenderSoftware(QWindow& window, const QImage& image, const QColor& colour,
                        const std::function<QRect(QSize)>& placeIn)
    {
        const QRect area(QPoint(), window.size());
        store->resize(window.size());
        store->beginPaint(area);
        {
            // The painter has to be gone before endPaint(), hence the inner block.
            QPainter painter(store->paintDevice());
            painter.fillRect(area, colour);
            const QRect place = image.isNull() ? QRect() : placeIn(window.size());
            if (!place.isEmpty())
            {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(place, image);
            }
        }
        store->endPaint();
        store->flush(area);
    }
};

VideoPlaybackOpenglWindow::VideoPlaybackOpenglWindow(QWidget*) : m_impl(std::make_unique<Impl>())
{
    // The surface type and format must be set before the native window is created, so the context
    // is made here. The window takes the format the context really got, to stay compatible with
    // it.
    m_impl->context = MakeContext();
    if (m_impl->context)
    {
        setSurfaceType(QSurface::OpenGLSurface);
        setFormat(m_impl->context->format());
    }
    else
    {
        setSurfaceType(QSurface::RasterSurface);
        m_impl->store = std::make_unique<QBackingStore>(this);
    }
}

VideoPlaybackOpenglWindow::~VideoPlaybackOpenglWindow()
{
    // The texture and the program can be freed only with their context current. Without a program
    // nothing was created; after a failed link the texture is still 0, which glDeleteTextures
    // ignores.
    if (m_impl->context && m_impl->program && m_impl->context->makeCurrent(this))
    {
        m_impl->context->functions()->glDeleteTextures(1, &m_impl->texture);
        m_impl->program.reset();
        m_impl->context->doneCurrent();
    }
}

long VideoPlaybackOpenglWindow::AddRef() const
{
    return ++m_impl->references;
}

long VideoPlaybackOpenglWindow::GetRefCount() const
{
    return m_impl->references;
}

long VideoPlaybackOpenglWindow::Release() const
{
    return --m_impl->references;
}

void VideoPlaybackOpenglWindow::DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame)
{
    QImage image;
    const Conf::FrameInfo info = frame ? frame->GetFrameInfo() : Conf::FrameInfo();
    try
    {
        // Converted before the mutex is taken, so the window can go on drawing the previous
        // picture. If this throws, the image stays null and the window falls back to its
        // background.
        image = m_impl->converter.FrameToImage(frame);
        // The texture and the painter take 32-bit BGRA rows.
        if (!image.isNull() && image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
            image = image.convertToFormat(QImage::Format_ARGB32);
    }
    catch (const std::exception& e)
    {
        LOG(ERROR) << __PRETTY_FUNCTION__ << ": " << e.what();
    }
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // Stored together, so Render() never pairs a picture with another frame's size.
        m_impl->picture = image;
        m_impl->frameInfo = info;
    }
    // Queued even when called on the window's thread. If several frames arrive before it runs,
    // each queued call draws the newest one.
    QMetaObject::invokeMethod(this, [this] { Render(); }, Qt::QueuedConnection);
}

// Overlay frames are ignored.
void VideoPlaybackOpenglWindow::DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo>, AlignmentFlag)
{
}

// Nothing to prepare: the texture takes its size from each uploaded picture.
void VideoPlaybackOpenglWindow::PrepareForRender(unsigned, unsigned)
{
}

void VideoPlaybackOpenglWindow::SetResizeMode(int mode)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->resizeMode = mode;
    }
    QMetaObject::invokeMethod(this, [this] { Render(); }, Qt::QueuedConnection);
}

void VideoPlaybackOpenglWindow::SetAspectRatio(int mode)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->aspectRatio = mode;
    }
    QMetaObject::invokeMethod(this, [this] { Render(); }, Qt::QueuedConnection);
}

// Goes by the size in the frame's description, which may differ from the image's; the picture is
// then stretched to that shape.
QRect VideoPlaybackOpenglWindow::PlacePicture(int, int, const Conf::FrameInfo& frame, const QSize& view) const
{
    return Details::FitRect(QSize(static_cast<int>(frame.width), static_cast<int>(frame.height)), view);
}

void VideoPlaybackOpenglWindow::SetBackgroundColor(int red, int green, int blue)
{
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        m_impl->background = QColor(red, green, blue);
    }
    requestUpdate();
}

bool VideoPlaybackOpenglWindow::IsAccelerated() const
{
    return static_cast<bool>(m_impl->context);
}

bool VideoPlaybackOpenglWindow::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        Render();
    // The base class must still see each event: it dispatches exposes and resizes to the handlers
    // below.
    return QWindow::event(event);
}

void VideoPlaybackOpenglWindow::exposeEvent(QExposeEvent*)
{
    Render();
}

void VideoPlaybackOpenglWindow::resizeEvent(QResizeEvent*)
{
    // Qt merges repeated requests into one UpdateRequest, so a burst of resizes does not draw for
    // each step.
    requestUpdate();
}

void VideoPlaybackOpenglWindow::Render()
{
    // An expose event also comes when the window gets hidden, and then there is nothing to draw
    // on.
    if (!isExposed())
        return;
    QImage image;
    QColor colour;
    Conf::FrameInfo frame;
    int resizeMode = 0;
    int aspectRatio = 0;
    {
        std::lock_guard<std::mutex> lock(m_impl->mutex);
        // A shallow copy: it keeps the pixels alive while DisplayImage() replaces the stored
        // picture, and the mutex is not held during drawing.
        image = m_impl->picture;
        colour = m_impl->background;
        frame = m_impl->frameInfo;
        resizeMode = m_impl->resizeMode;
        aspectRatio = m_impl->aspectRatio;
    }
    // If either dimension is missing, both come from the image, since an empty size would give an
    // empty place and hide the picture.
    if (frame.width == 0 || frame.height == 0)
    {
        frame.width = static_cast<std::uint32_t>(image.width());
        frame.height = static_cast<std::uint32_t>(image.height());
    }
    // Captures locals by reference, which holds because both paths call it before they return.
    const auto placeIn = [&](const QSize& view) { return PlacePicture(resizeMode, aspectRatio, frame, view); };
    if (m_impl->context)
        m_impl->RenderGL(*this, image, colour, placeIn);
    else
        m_impl->RenderSoftware(*this, image, colour, placeIn);
}
}
