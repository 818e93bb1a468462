/*
 * Label that plays a GIF while it is shown or, with m_playOnHover, rests on the first frame until
 * the pointer enters. A new path reaches the movie through gifPathChanged; showing, hiding and
 * hovering then start, stop or pause it.
 */
#include <Korvel/VovudEro/PicKitUtil/GifLabel.h>

#include <QMovie>

namespace Korvel::VovudEro
{
GifLabel::GifLabel(QWidget* parent)
    : QLabel(parent)
    , m_movie(new QMovie(this))
{
    connect(this, &GifLabel::gifPathChanged, this, &GifLabel::OnGifPathChanged);
}

GifLabel::~GifLabel() = default;

bool GifLabel::Init(const QString& path, bool playOnHover)
{
    m_playOnHover = playOnHover;
    setProperty("GifPath", path);
    return m_movie && m_movie->isValid();
}

void GifLabel::Play(bool showFirstFrameOnly)
{
    if (!m_movie || !m_movie->isValid())
        return;
    // start() loads the first frame at once, so stopping right after leaves that frame on the
    // label.
    m_movie->start();
    if (showFirstFrameOnly)
        m_movie->stop();
}

QString GifLabel::GetGifPath() const
{
    return m_gifPath;
}

void GifLabel::SetGifPath(const QString& path)
{
    if (path == m_gifPath)
        return;
    m_gifPath = path;
    emit gifPathChanged();
}

QMovie* GifLabel::GetMovie() const
{
    return m_movie;
}

void GifLabel::OnGifPathChanged()
{
    if (!m_movie)
        return;
    m_movie->setFileName(m_gifPath);
    if (!m_movie->isValid())
        return;
    setMovie(m_movie);
    // A hidden label is started by showEvent later.
    if (isVisible())
        Play(m_playOnHover);
}

void GifLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    Play(m_playOnHover);
}

void GifLabel::hideEvent(QHideEvent* event)
{
    if (m_movie)
        m_movie->stop();
    QLabel::hideEvent(event);
}

void GifLabel::enterEvent(QEvent* event)
{
    if (m_playOnHover && m_movie && m_movie->isValid())
        m_movie->start();
    QLabel::enterEvent(event);
}

void GifLabel::leaveEvent(QEvent* event)
{
    // Pausing keeps the current frame, and start() in enterEvent resumes from it.
    if (m_playOnHover && m_movie)
        m_movie->setPaused(true);
    QLabel::leaveEvent(event);
}
}
