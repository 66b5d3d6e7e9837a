#pragma once
// The few pieces of PDF syntax the PDF encoder writes that are rules of their own: numbers of
// points and text strings.
#include <QByteArray>
#include <QString>

// `pixels` at `dpi` as a PDF number of points (72 a inch), to four decimals at most and without
// trailing zeros: 1000 pixels at 300 dpi are "240", 1001 are "240.24".
QByteArray PdfPoints(qint64 pixels, int dpi);

// `text` as a PDF text string: a literal string "(...)" when it is printable ASCII (the characters
// PDFDocEncoding shares with it), with "(", ")" and "\" escaped; otherwise UTF-16BE after its byte
// order mark, as a hexadecimal string "<FEFF...>".
QByteArray PdfTextString(const QString& text);
