/*
 * Adds two checks to the shared file name validator: no lone surrogate, and room for the
 * extension. An Intermediate answer of that validator passes through unchanged.
 */
#include "OutputNameValidator.h"

#include "OutputFileName.h"

#include <Korvel/Util/Validators.h>

namespace Korvel::Rv::Module::Editing::UI
{
namespace
{
bool HasLoneSurrogate(const QString& text)
{
    for (int i = 0; i < text.size(); ++i)
    {
        // A complete pair is stepped over as one, so its low half is not taken for a lone one.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}
}

OutputNameValidator::OutputNameValidator(QObject* parent)
    : QValidator(parent), m_characters(Korvel::Util::GetFilenameValidator(this))
{
}

// Does not recheck text already in the field; ConvertDialog cuts that itself.
void OutputNameValidator::SetExtension(const QString& extension)
{
    m_extension = extension;
}

QValidator::State OutputNameValidator::validate(QString& input, int& position) const
{
    const State characters = m_characters->validate(input, position);
    if (characters == Invalid || HasLoneSurrogate(input) || !OutputFileName::Fits(input, m_extension))
        return Invalid;
    return characters;
}
}
