#include "strip/preview_window.h"

// The preview work fills these in.
void TogglePreview() {}
void ClosePreviewWindow() {}
void OnAdjustToWindowChanged() {}
void ResizePreviewWindow() {}
void CopyImage() {}
