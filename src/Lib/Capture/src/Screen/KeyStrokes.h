#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QKeySequence>
#include <QMap>

#include <cstdint>
#include <vector>

namespace Korvel::Rv::ScreenDetail
{
// Look and timing of the keystroke caption.
struct EffectShowKeysData
{
    QColor backgroundColor{0, 0, 0, 150};
    QColor borderColor{255, 255, 255, 255};
    QColor textColor{255, 255, 255, 255};
    QFont font{QStringLiteral("Verdana"), 21};
    bool nativeKeyNames = true;
    std::int64_t visibleTime = 1000; // milliseconds
    std::int64_t fadeOutTime = 100;  // milliseconds
};

// The last key combination seen.
struct KeyStrokeData
{
    QKeySequence sequence;
    bool pressed = false;
    int key = Qt::Key_unknown;
    std::int64_t keyTime = 0; // microseconds of the capture clock; 0 = none yet

    // Combinations worth a caption when only hot keys are shown: anything with Ctrl or Alt,
    // and without Shift the function and navigation keys of ValidHotkeys().
    bool IsHotKey() const;
};

const std::vector<QKeySequence>& ValidHotkeys();

// Opacity of a caption `elapsed` microseconds after its key time: 1 for the visible time, then
// falling linearly to 0 over the fade-out time. Never below 0 (a key held for longer than
// both times has faded out).
double CaptionOpacity(const EffectShowKeysData& style, std::int64_t elapsed);

// Rendered captions, one per key sequence, kept for the owner's life.
class KeyCaptionCache
{
public:
    const QImage& Get(const QKeySequence& sequence, const EffectShowKeysData& style);

private:
    QMap<QKeySequence, QImage> m_images;
};
}
