#pragma once

class StripDocument;

// The "&Image" menu's looks of the strip: each a document setting, changed as one undo step named
// after its command, kept in projects and drawn by every rendering of the strip.

// "Rounded Corners...": the radius in pixels each picture's corners (with its frame) are rounded
// by, 0 for square corners.
void AskCornerRadius(StripDocument& document);

// "Shadows": each picture casts a soft shadow down and to the right, or none.
void ToggleShadows(StripDocument& document);

// "Caption Color...": the colour of the captions and the header; "Automatic" goes back to black on
// a light background and white on a dark one.
void ChooseCaptionColor(StripDocument& document);

// "Caption Font...": the font family of the captions and the header, any installed one, or the
// program's own face (the first entry).
void ChooseCaptionFont(StripDocument& document);
