#pragma once

// The preview window and the commands that use the composed strip (filled in by the preview work).

void TogglePreview();
void ClosePreviewWindow();  // "Close" and the close box: closes window 1, releases stripImage
void OnAdjustToWindowChanged();
void ResizePreviewWindow();
void CopyImage();
