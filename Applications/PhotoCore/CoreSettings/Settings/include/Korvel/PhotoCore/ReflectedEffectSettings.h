#pragma once

// Effect settings whose processing settings are described by a meta class and written property
// by property.

#include <Korvel/PhotoCore/EffectSettingsImpl.h>
#include <Korvel/Proc/SettingsEffectAlphaExtractor.h>
#include <Korvel/Proc/SettingsEffectCrop.h>
#include <Korvel/Proc/SettingsEffectEmpty.h>
#include <Korvel/Proc/SettingsEffectFlip.h>
#include <Korvel/Proc/SettingsEffectGrabCut.h>
#include <Korvel/Proc/SettingsEffectImageBlender.h>
#include <Korvel/Proc/SettingsEffectRemoveBackground.h>
#include <Korvel/Proc/SettingsEffectRotate.h>
#include <Korvel/Proc/SettingsEffectShapeMask.h>

namespace Korvel::PhotoCore
{
class AlphaExtractorSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectAlphaExtractor, AlphaExtractorSettings>
{
public:
    using EffectSettingsOneInputReflection::EffectSettingsOneInputReflection;
};

// Not registered for recreation by class id; Create sets the copy's blend alpha mode to per pixel.
class BlendSettings
    : public ReflectedSerialization<EffectSettingsTwoInput<Proc::SettingsEffectImageBlender, BlendSettings>>
{
public:
    using ReflectedSerialization::ReflectedSerialization;
    static Ptr CreateBase() = delete;
    static Ptr Create(const Proc::SettingsEffectImageBlender& settings);
};

// Adding a crop of the cropped frame gives one crop of the original frame.
class CropSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectCrop, CropSettings>
{
public:
    using EffectSettingsOneInputReflection::EffectSettingsOneInputReflection;
    using EffectSettingsOneInputReflection::Add;
    bool IsAdditive() const override { return true; }
    void Add(const CropSettings& other) override;
};

// Adding a flip toggles each direction it flips.
class FlipSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectFlip, FlipSettings>
{
public:
    using EffectSettingsOneInputReflection::EffectSettingsOneInputReflection;
    using EffectSettingsOneInputReflection::Add;
    bool IsAdditive() const override { return true; }
    void Add(const FlipSettings& other) override;
};

// Only the implementation name and the helper settings are written.
class GrabCutSettings : public EffectSettingsTwoInput<Proc::SettingsEffectGrabCut, GrabCutSettings>
{
public:
    // The grab-cut defaults: algorithm 0, foreground 255, background 0, alpha 255, smooth 0,
    // selection not kept, flag set.
    GrabCutSettings();
    static Ptr CreateBase() { return Ptr(new GrabCutSettings()); }
    static Ptr Create(const Proc::SettingsEffectGrabCut& settings) = delete;
};

class RemoveBackgroundSettings
    : public ReflectedSerialization<EffectSettingsVarInput<Proc::SettingsEffectRemoveBackground, RemoveBackgroundSettings>>
{
public:
    using ReflectedSerialization::ReflectedSerialization;
};

class RotateSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectRotate, RotateSettings>
{
public:
    using EffectSettingsOneInputReflection::EffectSettingsOneInputReflection;
    // All values zero, then bilinear and opaque black.
    static Ptr CreateBase();
};

class ShapeMaskSettings : public EffectSettingsOneInputReflection<Proc::SettingsEffectShapeMask, ShapeMaskSettings>
{
public:
    using EffectSettingsOneInputReflection::EffectSettingsOneInputReflection;
};

// The pass-through effect; written by the common part alone.
class EmptySettings : public EffectSettingsOneInput<Proc::SettingsEffectEmpty, EmptySettings>
{
public:
    using EffectSettingsOneInput::EffectSettingsOneInput;
};
}
