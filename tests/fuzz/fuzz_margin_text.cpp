// The margin box's number reading against a second, deliberately plain reading written here:
// the text is walked as a list of characters, the number is kept exactly (as a string of digits
// in its base) and only reduced to 32 bits at the end. The input is read both as UTF-16 code
// units (so digits of other scripts, lone surrogates and NULs reach the parser) and as UTF-8.
#include "fuzz_support.h"

#include "pipeline/margin_text.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return 99;
}

int ReferenceMargin(const std::u16string& text)
{
    size_t i = text.find_first_not_of(u" \t");
    if (i == std::u16string::npos)
        return 0;
    bool negative = false;
    if (text[i] == u'-' || text[i] == u'+')
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'%'))
        base = text[i++] == u'$' ? 16 : 2;
    std::u16string digits;
    while (i < text.size() && DigitValue(text[i]) < base)
        digits += text[i++];
    // The number modulo 2^32: each digit's place value taken modulo 2^32 in 64 bits.
    std::uint64_t value = 0;
    std::uint64_t place = 1;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        value = (value + std::uint64_t(DigitValue(*d)) * place) % (std::uint64_t(1) << 32);
        place = place * std::uint64_t(base) % (std::uint64_t(1) << 32);
    }
    if (negative)
        value = ((std::uint64_t(1) << 32) - value) % (std::uint64_t(1) << 32);
    return value >= (std::uint64_t(1) << 31) ? int(std::int64_t(value) - (std::int64_t(1) << 32)) : int(value);
}

void Compare(const QString& text)
{
    const std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    const int got = ParseMarginText(text);
    const int expected = ReferenceMargin(units);
    FUZZ_CHECK(got == expected, "'%s' gives %d, expected %d", qPrintable(text), got, expected);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * 2);  // the input need not be aligned for char16_t
    Compare(QString::fromUtf16(units.data(), qsizetype(units.size())));
    Compare(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
