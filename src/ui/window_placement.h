#pragma once

class QWidget;

// Moves a window so that its frame (title bar and border included) is centred on the screen's
// available area. Call it after show(), when the frame's size is known.
void CentreOnScreen(QWidget* window);
