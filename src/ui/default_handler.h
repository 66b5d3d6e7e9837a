#pragma once

#include <QUrl>

#include <functional>

// Hands a web address or a file to the desktop's default handler for it (the browser, the picture
// viewer), through QDesktopServices and never through a shell. The result is not looked at.
void OpenWithDefaultHandler(const QUrl& url);

// Replaces what OpenWithDefaultHandler does (tests record the address instead of starting a
// browser). An empty function puts QDesktopServices back. Returns the previous one.
using DefaultHandlerOpener = std::function<void(const QUrl&)>;
DefaultHandlerOpener ReplaceDefaultHandlerOpener(DefaultHandlerOpener opener);
