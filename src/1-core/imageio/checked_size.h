#pragma once
// Sizes computed from a file's fields, which may be anything: products and sums that saturate at
// the largest qint64 instead of overflowing, so a size read or a budget check of a hostile header
// compares a huge number against its limit rather than a wrapped (or undefined) one.
#include <QtGlobal>

#include <limits>

inline constexpr qint64 kSaturatedSize = std::numeric_limits<qint64>::max();

inline constexpr qint64 SaturatingMul(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : kSaturatedSize;
    return product;
}

inline constexpr qint64 SaturatingMul(qint64 a, qint64 b, qint64 c)
{
    return SaturatingMul(SaturatingMul(a, b), c);
}

inline constexpr qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? std::numeric_limits<qint64>::min() : kSaturatedSize;
    return sum;
}

static_assert(SaturatingMul(qint64(1) << 32, qint64(1) << 32) == kSaturatedSize);
static_assert(SaturatingMul(-(qint64(1) << 40), qint64(1) << 40) == std::numeric_limits<qint64>::min());
static_assert(SaturatingAdd(kSaturatedSize, 1) == kSaturatedSize);
static_assert(SaturatingMul(65500, 65500, 4) == qint64(65500) * 65500 * 4);
