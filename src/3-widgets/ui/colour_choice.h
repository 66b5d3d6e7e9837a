#pragma once

#include <QColor>
#include <QString>

// The colour dialogs of the strip's settings: Qt's own colour dialog with one more button beside
// OK and Cancel for the choice that is no colour ("Transparent" for the background, "Automatic"
// for the captions).

struct ColourChoice {
    enum class Kind {
        Cancelled,  // Cancel or Escape: nothing changes
        Colour,     // OK: `colour` was chosen
        Other,      // the extra button
    };
    Kind kind = Kind::Cancelled;
    QColor colour;
};

// Runs the dialog titled `title` (empty: Qt's own title) with `initial` preselected and a button
// `otherText` whose object name is `otherName` (for tests and assistive technology).
ColourChoice AskColour(const QColor& initial, const QString& title, const QString& otherText, const char* otherName);
