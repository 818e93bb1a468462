#pragma once

#include "Korvel/Util/ModalResponder.h"

#include <QString>
#include <QTextBlock>
#include <QTextDocument>

namespace Korvel::Testing
{
// What a message box shows of its text, read the way its label reads it: plain text as it is,
// rich text (given, or found by Qt::mightBeRichText under Qt::AutoText) as rendered, with
// whether the rendering holds a link.
struct ShownText
{
    QString text;
    bool hasLink = false;
};

inline ShownText Shown(const Util::ModalRequest& alert)
{
    const bool rich = alert.textFormat == Qt::RichText
                      || (alert.textFormat == Qt::AutoText && Qt::mightBeRichText(alert.text));
    if (!rich)
        return {alert.text, false};
    QTextDocument document;
    document.setHtml(alert.text);
    ShownText shown{document.toPlainText(), false};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            shown.hasLink = shown.hasLink || fragment.fragment().charFormat().isAnchor();
    return shown;
}

// Names as the sound server or the user may give them, with markup that must stay text.
inline const QStringList& NamesLikeMarkup()
{
    static const QStringList names = {QStringLiteral("<a href=\"rvm://x\">Mic</a>"), QStringLiteral("<b>Loud</b> & Clear"),
                                      QStringLiteral("Tom & Jerry's <Headset>")};
    return names;
}
}
