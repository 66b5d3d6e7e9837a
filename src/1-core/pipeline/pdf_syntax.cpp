/*
 * Builds PDF numbers and text strings from integer arithmetic and UTF-16 code units, so no
 * floating-point rounding or locale shows in the bytes.
 */
#include "pipeline/pdf_syntax.h"

QByteArray PdfPoints(qint64 pixels, int dpi)
{
    constexpr qint64 kSteps = 10000;  // four decimals
    const qint64 steps = (pixels * 72 * kSteps * 2 + dpi) / (qint64(dpi) * 2);  // rounded half up
    QByteArray text = QByteArray::number(steps / kSteps);
    if (const qint64 fraction = steps % kSteps; fraction != 0) {
        // The padding keeps the zeros after the point: 1 pixel at 1200 dpi is 600 steps, so
        // "0600", trimmed to "0.06". The fraction is not 0 here, so the trimming stops at a digit.
        QByteArray digits = QByteArray::number(fraction).rightJustified(4, '0');
        while (digits.endsWith('0'))
            digits.chop(1);
        text += '.' + digits;
    }
    return text;
}

QByteArray PdfTextString(const QString& text)
{
    bool printableAscii = true;
    for (const QChar c : text)
        printableAscii = printableAscii && c.unicode() >= 0x20 && c.unicode() <= 0x7E;
    // An empty text counts as printable and gives "()".
    if (printableAscii) {
        QByteArray literal = "(";
        for (const QChar c : text) {
            const char byte = char(c.unicode());
            if (byte == '(' || byte == ')' || byte == '\\')
                literal += '\\';
            literal += byte;
        }
        return literal + ')';
    }
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) {  // QString holds UTF-16 already: surrogate pairs stay pairs
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}
