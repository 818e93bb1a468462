#pragma once

#include <Korvel/PropagateConstPtr.h>
#include <Korvel/VovudEro/PicKitUtil/IScreenGrabber.h>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace Korvel::Gui
{
// Base of the preview that follows the cursor while the pipette picks: it is given the colour
// under the cursor. Hidden from its construction on; the pipette shows, moves and closes it.
class AbstractFloatingPalette : public QWidget
{
public:
    explicit AbstractFloatingPalette(QWidget* parent);

    virtual void SetColor(const QColor& color);

    // Where the palette sits beside the cursor: 0 level with the cursor picture's middle,
    // 1 level with its top, anything else on the cursor point itself.
    int GetPlacement() const;
    void SetPlacement(int placement);

private:
    int m_placement = 0;
};

// The eyedropper: a checkable tool button that, switched on, covers every screen with a window
// that catches the mouse and the keyboard, shows the colour under the cursor in the floating
// palette, and picks it on a mouse release (colorPicked). Escape, a foreign close of a screen
// window and Discard() end the pick without a colour. It reads the screen through the grabber its
// host hands in (SetScreenGrabber); without one it shows and picks no colour. GUI thread only.
class PipetteButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QString Cursor READ GetCursor WRITE SetCursor NOTIFY cursorChanged)
public:
    explicit PipetteButton(QWidget* parent);
    ~PipetteButton() override;

    // Path of the picture shown as the mouse cursor while picking (hot spot at its bottom-left pixel).
    QString GetCursor() const;
    void SetCursor(const QString& path);

    // Where the next picks read the screen.
    void SetScreenGrabber(std::shared_ptr<const IScreenGrabber> grabber);
    // The palette of the next picks. Until one is handed in, a colour swatch in a window of its own
    // shows beside the cursor; the button owns it, and it stays hidden when another is in use.
    void SetFloatingPalette(QPointer<AbstractFloatingPalette> palette);
    // Ends a pick in progress without a colour.
    void Discard();
    // A pick is in progress.
    bool IsPicking() const;

signals:
    void colorPicked(QColor color);
    void cursorChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Impl;
    Korvel::PropagateConstPtr<Impl, Korvel::UniquePtr> m_impl;
    QString m_cursorPath;
};
}
