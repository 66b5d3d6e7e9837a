#pragma once

#include <QImage>
#include <QString>

class QPrinter;
class StripDocument;

// "Print..." (menu 2, Ctrl+P) and the toolbar's Print (27): composes the strip as Copy Image does,
// sets the page's orientation from the strip's shape and opens the system's print dialog; the
// strip is printed on one page, as large as the page holds, keeping its shape. Printing to a PDF
// file needs no printer. Every failure (no picture, a strip that cannot be made, a printer or file
// that cannot be written) says why in a message box.
void PrintStrip(const StripDocument& document);

// Draws `strip` on one page of `printer`, fitted to its printable area; the empty text when done,
// otherwise why not ("the file ... can't be written").
QString PrintOnPage(const QImage& strip, QPrinter& printer);
