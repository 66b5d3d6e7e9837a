/*
 * Opens addresses through a replaceable function, or through QDesktopServices while none is set.
 */
#include "ui/default_handler.h"

#include <QDesktopServices>

namespace {
DefaultHandlerOpener g_opener;
}

bool OpenWithDefaultHandler(const QUrl& url)
{
    return g_opener ? g_opener(url) : QDesktopServices::openUrl(url);
}

DefaultHandlerOpener ReplaceDefaultHandlerOpener(DefaultHandlerOpener opener)
{
    // Leaves the previous opener in the parameter.
    std::swap(opener, g_opener);
    return opener;
}
