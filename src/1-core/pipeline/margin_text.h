#pragma once

#include <QString>

// The margin typed into the margin box, read the way the box has always read numbers: leading
// blanks and tabs are skipped, then an optional sign, then decimal digits up to the first other
// character; "$" starts hexadecimal digits and "%" binary ones. No digits gives 0. The value is not
// clamped to the box's 0-100 range ("500" gives 500, "-5" gives -5); it is kept in 32 bits, so an
// absurdly long number wraps around instead of overflowing.
int ParseMarginText(const QString& text);
