/*
 * Settings for cutting out a foreground: one type selects the algorithm and its values, the other
 * holds the pair of values for the segmentation. Both can be built without arguments, and both
 * start with 255 for the foreground and 0 for the background.
 */
#pragma once

#include <Korvel/Proc/SettingsT.h>

#include <cstdint>

namespace Korvel::Proc
{
class SettingsEffectGrabCut : public SettingsT<SettingsEffectGrabCut>
{
public:
    enum Algorithm : std::int32_t
    {
        ALGORITHM_GRAB_CUT = 0,
        ALGORITHM_WATERSHED = 1,
    };

    static const std::string CLASS_ID; // "EFFECT_GRAB_CUT_S"

    // The flag hands the grab-cut's progress controller on to its segmentation.
    SettingsEffectGrabCut(Algorithm algorithm = ALGORITHM_GRAB_CUT, std::int32_t foreground = 255,
                          std::int32_t background = 0, std::int32_t alpha = 255, std::int32_t smooth = 0,
                          bool keepSelection = false, bool flag = true)
        : m_algorithm(algorithm), m_foreground(foreground), m_background(background), m_alpha(alpha), m_smooth(smooth),
          m_keepSelection(keepSelection), m_flag(flag)
    {
    }

    bool operator==(const SettingsEffectGrabCut& other) const;

    // The setters store what they are given, with no range check and no comparison between fields;
    // 300 or equal foreground and background values are kept as they are.
    Algorithm GetAlgorithm() const { return m_algorithm; }
    void SetAlgorithm(Algorithm value) { m_algorithm = value; }
    std::int32_t GetForeground() const { return m_foreground; }
    void SetForeground(std::int32_t value) { m_foreground = value; }
    std::int32_t GetBackground() const { return m_background; }
    void SetBackground(std::int32_t value) { m_background = value; }
    std::int32_t GetAlpha() const { return m_alpha; }
    void SetAlpha(std::int32_t value) { m_alpha = value; }
    std::int32_t GetSmooth() const { return m_smooth; }
    void SetSmooth(std::int32_t value) { m_smooth = value; }
    bool GetKeepSelection() const { return m_keepSelection; }
    void SetKeepSelection(bool value) { m_keepSelection = value; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool value) { m_flag = value; }

private:
    // These fields have no initialisers of their own: their starting values come from the
    // constructor's default arguments, so a field added here needs an initialiser or a place in
    // that constructor.
    Algorithm m_algorithm;
    std::int32_t m_foreground;
    std::int32_t m_background;
    std::int32_t m_alpha;
    std::int32_t m_smooth;
    bool m_keepSelection;
    bool m_flag;
};

// Its constructor is not explicit, so a single integer converts to this type: 128 gives first =
// 128 and second = 0.
class SettingsEffectGrabCutSegmentation : public SettingsT<SettingsEffectGrabCutSegmentation>
{
public:
    static const std::string CLASS_ID; // "EFFECT_GRAB_CUT_SEGMENTATION_S"

    // first: the foreground label and output value; second: the background's.
    SettingsEffectGrabCutSegmentation(std::int32_t first = 255, std::int32_t second = 0) : first(first), second(second) {}

    bool operator==(const SettingsEffectGrabCutSegmentation& other) const;

    std::int32_t first;
    std::int32_t second;
};
}
