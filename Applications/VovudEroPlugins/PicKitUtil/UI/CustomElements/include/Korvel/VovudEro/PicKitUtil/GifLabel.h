#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>

class QMovie;

namespace Korvel::VovudEro
{
// A label that plays an animated picture from a file: continuously while shown, or, with play on
// hover, only while the mouse is over it (its first frame otherwise, paused where it was when the
// mouse leaves). The label owns its movie.
class GifLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString GifPath READ GetGifPath WRITE SetGifPath NOTIFY gifPathChanged)
public:
    explicit GifLabel(QWidget* parent);
    ~GifLabel() override;

    // Loads the picture (when the path changed) and tells whether it is a readable animation.
    bool Init(const QString& path, bool playOnHover);
    // Starts a valid movie; with `showFirstFrameOnly` it stops again at once on its first frame.
    void Play(bool showFirstFrameOnly);

    QString GetGifPath() const;
    void SetGifPath(const QString& path);
    QMovie* GetMovie() const;

signals:
    void gifPathChanged();

public slots:
    void OnGifPathChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointer<QMovie> m_movie;
    QString m_gifPath;
    bool m_playOnHover = false;
};
}
