/*
 * Builds the two sign-in result pages by putting the product name into a translated sentence and
 * that sentence into one shared HTML frame.
 */
#include "SignInPages.h"

#include <QCoreApplication>

namespace Korvel::Social
{
namespace
{
QString Page(const QString& text)
{
    // A single arg() fills both places of %1. The whole sentence is escaped, so a name such as
    // "A<B" shows as text instead of opening a tag.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body><p>%1</p></body></html>")
        .arg(text.toHtmlEscaped());
}

QString ShownName(const QString& productName)
{
    return productName.isEmpty() ? QStringLiteral("Lumetra") : productName;
}
}

QString SignInDonePage(const QString& productName)
{
    return Page(QCoreApplication::translate("SocialProtocol", "You can close this page and return to %1.")
                    .arg(ShownName(productName)));
}

QString SignInFailedPage(const QString& productName)
{
    return Page(QCoreApplication::translate("SocialProtocol", "Signing in failed. Close this page and try again in %1.")
                    .arg(ShownName(productName)));
}
}
