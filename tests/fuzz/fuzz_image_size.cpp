// Reads a picture's size from its header alone, as thumbnails and the strip layout do, and then
// decodes it: whenever both succeed they must agree, or the strip would be laid out for one size
// and drawn with another. The size read from a prefix of the file (as a file's size is read) must,
// when both succeed, be the size read from the whole.
#include "fuzz_aim.h"
#include "fuzz_support.h"
#include "support/failure_text.h"

#include "imageio/decode.h"
#include "support/decode_agreement.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartQt();
    fuzz::StartAiming();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz::Bytes(data, size);
    if (!fuzz::RunsInput(bytes))
        return 0;
    const ImageSizeResult header = ReadImageSizeData(bytes);
    if (!header.ok()) {
        FUZZ_CHECK(!ErrorOf(header).isEmpty(), "a failure without a reason");
    } else {
        FUZZ_CHECK(header->size.width() > 0 && header->size.height() > 0 && header->size.width() <= kMaxPictureSide
                       && header->size.height() <= kMaxPictureSide
                       && qint64(header->size.width()) * header->size.height() <= kMaxPicturePixels,
                   "header size %d x %d", header->size.width(), header->size.height());
    }
    // A prefix cut at a place the input itself chooses, so a finding reproduces from the file alone.
    if (size > 2) {
        const size_t cut = 1 + (size_t(data[size / 2]) << 8 | data[size - 1]) % (size - 1);
        const QString prefix = agreement::PrefixSizeDisagreement(bytes, header, cut);
        FUZZ_CHECK(prefix.isEmpty(), "%s", qPrintable(prefix));
    }
    const DecodedImage decoded = DecodeImageData(bytes);
    const QString disagreement = agreement::HeaderDisagreement(header, decoded);
    FUZZ_CHECK(disagreement.isEmpty(), "%s", qPrintable(disagreement));
    for (const QString& error : {ErrorOf(header), ErrorOf(decoded)}) {
        const QString lines = agreement::MultiLineDisagreement(error);
        FUZZ_CHECK(lines.isEmpty(), "%s", qPrintable(lines));
    }
    return 0;
}
