/*
 * Passes each URL to the replacement in g_opener when one is set, and otherwise to
 * QDesktopServices.
 */
#include "ui/default_handler.h"

#include <QDesktopServices>

namespace {
DefaultHandlerOpener g_opener;
}

void OpenWithDefaultHandler(const QUrl& url)
{
    if (g_opener)
        g_opener(url);
    else
        QDesktopServices::openUrl(url);
}

DefaultHandlerOpener ReplaceDefaultHandlerOpener(DefaultHandlerOpener opener)
{
    std::swap(opener, g_opener);
    return opener;
}
