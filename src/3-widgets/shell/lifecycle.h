#pragma once

#include <QStringList>

#include <chrono>

// How long StartUp keeps the splash up after everything is built.
inline constexpr std::chrono::milliseconds kStartUpWait{100};

// The process entry: answers --help and --version, or reports a usage error (exit code 2), without
// a window; otherwise prepares the program, runs StartUp with the picture named, if any, and then
// the event loop until QuitApplication ends it with 0.
int Main(int argc, char** argv);

// Main's steps before StartUp: the built-in pictures and fonts. Needs a QApplication.
void PrepareProgram();

// Opens the splash, builds the main window with its document, its toolbar, the zones and the zone
// menu, applies the start-up settings, loads the first argument into zone 1 or opens it as a
// project (arguments exclude the program's name). The splash closes kStartUpWait later, from the
// event loop, the windows taking no input until then, and the main window gets the keys.
void StartUp(const QStringList& arguments);

// Whether the start-up splash is still shown.
bool SplashShown();

// Closes every window and releases every picture, font and menu; no event is handled afterwards.
// QuitApplication ends with this; tests call it to tear the program down between cases.
void ShutDown();

class MainWindow;
class StripDocument;

// Asks to save when the document holds unsaved work, then shuts down and ends the event loop with
// exit code 0. No quits without saving; Yes saves first and quits only when the strip was saved;
// Escape or the close box on the question, or a cancelled or failed save, keep the program running
// with the work as it was. While a job runs, quitting waits for a save to end (its Cancel still
// stops it) and stops a composing, then starts again once no command is running.
void QuitApplication(MainWindow& window, StripDocument& document);

// Whether StartUp has run and ShutDown has not.
bool IsRunning();
