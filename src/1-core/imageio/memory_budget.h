#pragma once
// The memory decoding one picture may take, the same for every format: the decoded picture itself
// (4 bytes a pixel, the QImage every decoder hands back) plus a fixed allowance for the decoder's
// own working memory (OpenJPEG's planes of 32-bit samples and code-block bookkeeping, libjpeg's
// coefficient buffers, libtiff's strips and tiles, stb_image's pixels). The largest picture
// allowed (2^28 pixels) gets 1 GiB + 1 GiB = 2 GiB, the most any picture may cost.
//
// Each decoder holds its library to the allowance where the library allocates (libjpeg's
// max_memory_to_use, libtiff's largest single allocation, Qt's allocation limit) or, where the
// library has no such limit (OpenJPEG), adds up before decoding what the codestream makes it
// allocate. A picture that does not fit is refused with OverBudgetError.
// The two figures, kDecodeAllowanceBytes and kMaxDecodeBudgetBytes, are in pipeline_limits.h with
// the other limits.
#include "imageio/decode_results.h"
#include "imageio/pipeline_limits.h"

// The budget for a picture of width x height pixels (sizes within the picture limits).
inline constexpr qint64 DecodeBudgetBytes(qint64 width, qint64 height)
{
    return width * height * 4 + kDecodeAllowanceBytes;
}

// The picture needs more than its budget ("The JPEG 2000 file can't be read: needs more memory than
// allowed: 257 GiB, at most 2048 MiB" when shown).
Failure OverBudgetError(ImageFormat format, double neededBytes, qint64 budgetBytes);

static_assert(kMaxDecodeBudgetBytes == qint64(2) << 30, "tools/fuzz.sh's -malloc_limit_mb=2048 follows the budget");
