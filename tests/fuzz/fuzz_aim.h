#pragma once
// Aiming a picture target at one decoder. With PICTANZA_FUZZ_FORMAT set (tools/fuzz.sh sets it
// from FUZZ_SEEDS=webp, heic, avif or jxl), an input the format table gives to another decoder is
// dropped at once: libFuzzer learns nothing from it, so the corpus stays on the aimed decoder
// instead of drifting into formats without a signature. Each process adds the inputs of the aimed
// format it ran to the file PICTANZA_FUZZ_COUNT names as it ends (a process that crashed adds
// nothing): the executions that decoder had, where libFuzzer's own count includes those dropped.
#include "imageio/picture_formats.h"

#include <QByteArray>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline ImageFormat AimedFormat()
{
    static const ImageFormat aimed = [] {
        const QByteArray word = qgetenv("PICTANZA_FUZZ_FORMAT");
        if (word == "webp")
            return ImageFormat::Webp;
        if (word == "heic" || word == "heif")
            return ImageFormat::Heif;
        if (word == "avif")
            return ImageFormat::Avif;
        if (word == "jxl")
            return ImageFormat::JpegXl;
        return ImageFormat::Unknown;
    }();
    return aimed;
}

inline std::atomic<long long> aimedRuns{0};

inline void AddAimedRuns()
{
    const QByteArray path = qgetenv("PICTANZA_FUZZ_COUNT");
    if (path.isEmpty() || AimedFormat() == ImageFormat::Unknown)
        return;
    if (FILE* file = std::fopen(path.constData(), "a")) {
        std::fprintf(file, "%lld\n", aimedRuns.load());
        std::fclose(file);
    }
}

// Called once from LLVMFuzzerInitialize.
inline void StartAiming()
{
    std::atexit(AddAimedRuns);
}

// Whether the input is to be run: no format is aimed at, or the aimed one's decoder gets it.
inline bool RunsInput(std::span<const std::byte> bytes)
{
    const ImageFormat aimed = AimedFormat();
    if (aimed == ImageFormat::Unknown)
        return true;
    const PictureFormat* row = PictureFormatOf(bytes);
    if (!row || row->format != aimed)
        return false;
    ++aimedRuns;
    return true;
}

}  // namespace fuzz
