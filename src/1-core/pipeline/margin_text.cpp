/*
 * Reads a number in one pass from left to right: blanks, sign, base prefix, then digits, all
 * moving the same index on.
 */
#include "pipeline/margin_text.h"

#include <cstdint>

int ParseMarginText(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // The prefix is looked for after the sign, so "-$10" gives -16, while "$-10" stops at the
    // minus and gives 0.
    unsigned base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < n && text[i] == u'%') {
        base = 2;
        ++i;
    }

    // Unsigned arithmetic wraps by definition, which is the 32-bit behaviour we want.
    std::uint32_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        // Stops at a decimal digit too large for binary: "%102" ends at the 2 and gives 2.
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}
