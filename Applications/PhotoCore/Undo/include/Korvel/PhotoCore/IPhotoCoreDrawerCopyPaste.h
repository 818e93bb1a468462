#pragma once

// Cutting a selection out of the picture and pasting a composed picture, each as an editing step
// made on the caller's thread.

#include <Korvel/PhotoCore/IEffectSettings.h>
#include <Korvel/PhotoCore/ShapeInfo.h>

#include <Korvel/Proc/IDataVideo.h>

#include <boost/intrusive_ptr.hpp>

namespace Korvel::PhotoCore
{
class IPhotoCoreDrawerCopyPaste
{
public:
    // Stores the current picture with the selection of the cut settings made transparent.
    // Failures reach the caller: std::bad_cast for settings that are not cut settings,
    // PhotoCoreException code MaskMissing for cut settings without a selection.
    virtual void Cut(boost::intrusive_ptr<const IEffectSettings> settings) = 0;
    // Stores the picture as a new step with the pasted item as a hidden shape, moving the shapes
    // when the canvas changes size; one undo step. Never throws: a failure leaves nothing stored
    // and reaches the core handlers as the throw event "COPYPASTE".
    virtual void Paste(const ShapeInfo& shape, const boost::intrusive_ptr<Proc::IDataVideo>& frame) = 0;
    virtual ~IPhotoCoreDrawerCopyPaste() = default;
};
}
