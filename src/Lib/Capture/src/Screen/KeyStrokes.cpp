#include "KeyStrokes.h"

#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Korvel::Rv::ScreenDetail
{
const std::vector<QKeySequence>& ValidHotkeys()
{
    static const std::vector<QKeySequence> hotkeys = [] {
        const int keys[] = {Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F3,       Qt::Key_F4,     Qt::Key_F5,
                            Qt::Key_F6,     Qt::Key_F7,     Qt::Key_F8,       Qt::Key_F9,     Qt::Key_F10,
                            Qt::Key_F11,    Qt::Key_F12,    Qt::Key_Escape,   Qt::Key_Tab,    Qt::Key_Space,
                            Qt::Key_Print,  Qt::Key_Pause,  Qt::Key_Insert,   Qt::Key_Delete, Qt::Key_Home,
                            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Left,   Qt::Key_Right,
                            Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Menu};
        std::vector<QKeySequence> result;
        for (int key : keys)
            result.emplace_back(key);
        return result;
    }();
    return hotkeys;
}

bool KeyStrokeData::IsHotKey() const
{
    if (key == Qt::Key_unknown)
        return false;
    const QString text = sequence.toString(QKeySequence::PortableText);
    auto contains = [&text](const QKeySequence& part) { return text.contains(part.toString(QKeySequence::PortableText)); };
    if (contains(QKeySequence(Qt::AltModifier)) || contains(QKeySequence(Qt::ControlModifier)))
        return true;
    if (contains(QKeySequence(Qt::ShiftModifier)))
        return false;
    return std::any_of(ValidHotkeys().begin(), ValidHotkeys().end(), contains);
}

double CaptionOpacity(const EffectShowKeysData& style, std::int64_t elapsed)
{
    const double visible = static_cast<double>(style.visibleTime) * 1000.0;
    if (visible >= static_cast<double>(elapsed))
        return 1.0;
    const double fade = static_cast<double>(style.fadeOutTime) * 1000.0;
    if (fade <= 0.0)
        return 0.0;
    return std::clamp(1.0 - (static_cast<double>(elapsed) - visible) / fade, 0.0, 1.0);
}

const QImage& KeyCaptionCache::Get(const QKeySequence& sequence, const EffectShowKeysData& style)
{
    const auto cached = m_images.constFind(sequence);
    if (cached != m_images.constEnd() && !cached->isNull())
        return *cached;

    QStaticText text(sequence.toString(QKeySequence::NativeText));
    text.prepare(QTransform(), style.font);
    const QSizeF size = text.size();
    QImage image(static_cast<int>(std::trunc(size.width() + 28)), static_cast<int>(std::trunc(size.height() + 28)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setBrush(QBrush(style.backgroundColor, Qt::SolidPattern));
        painter.setPen(QPen(QBrush(style.borderColor), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawRect(QRect(QPoint(2, 2), QPoint(image.width() - 3, image.height() - 3)));
        painter.setPen(style.textColor);
        painter.setFont(style.font);
        painter.drawStaticText(QPointF(14, 14), text);
    }
    return *m_images.insert(sequence, image);
}
}
