#pragma once

#include <QUrl>

#include <functional>

// Hands a web address or a file to the desktop's default handler for it (the browser, the picture
// viewer), through QDesktopServices and never through a shell. False when none could be started.
bool OpenWithDefaultHandler(const QUrl& url);

// Replaces what OpenWithDefaultHandler does (tests record the address instead of starting a
// browser, or refuse it). An empty function puts QDesktopServices back. Returns the previous one.
using DefaultHandlerOpener = std::function<bool(const QUrl&)>;
DefaultHandlerOpener ReplaceDefaultHandlerOpener(DefaultHandlerOpener opener);
