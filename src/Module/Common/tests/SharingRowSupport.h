#pragma once

// Reading the Sharing page's account rows: what a rich text shows and links to, the row's
// shown page and its status line.

#include "Korvel/Rv/Sharing/AuthWidget.h"

#include <QLabel>
#include <QStackedWidget>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <utility>

namespace CommonModuleTesting
{
// What a rich text shows, and the addresses of its links in order (links without one left out).
inline std::pair<QString, QStringList> Shown(const QString& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    QStringList links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().anchorHref().isEmpty())
                links << it.fragment().charFormat().anchorHref();
    return {document.toPlainText(), links};
}

inline QString StatusOf(Korvel::Rv::UI::AuthWidget* row)
{
    return Shown(row->findChild<QLabel*>("statusLabel")->text()).first;
}

inline QString PageOf(Korvel::Rv::UI::AuthWidget* row)
{
    return row->findChild<QStackedWidget*>("stackedWidget")->currentWidget()->objectName();
}
}
