#pragma once

#include <QString>

class QMainWindow;

// The main window's status bar: field 0 (500 pixels wide) carries the program's messages, field 1
// the version line. Its texts keep the system's font.
void CreateMainStatusBar(QMainWindow* window);

inline constexpr int kStatusField0Width = 500;

// Field 0 or 1. Does nothing (or returns an empty text) while the main window does not exist.
void SetStatusText(int field, const QString& text);
QString StatusText(int field);

