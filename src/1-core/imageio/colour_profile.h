#pragma once
// Embedded ICC colour profiles: a picture's colours converted to sRGB, the colours the strip and
// the screen assume, with LittleCMS 2 and the perceptual intent.
#include <cstddef>
#include <memory>
#include <span>

// What a decoder's rows hold when it converts them.
enum class PixelModel {
    Rgb,           // 32-bit QImage pixels; alpha is kept
    Grey,          // 32-bit QImage pixels with the grey value in R, G and B; alpha is kept
    Cmyk,          // 4 bytes C, M, Y, K, 255 = full ink
    CmykInverted,  // 4 bytes C, M, Y, K, 0 = full ink (Adobe's JPEGs)
};

// One profile's conversion, shared by every picture carrying that profile, on any thread: it is
// read-only once made. LittleCMS checks the profile and computes every colour; for RGB and grey
// pictures it does so once, into tables the rows then go through several times faster than
// through LittleCMS's per-pixel path: a matrix/shaper profile as its three curves and its matrix
// (the steps LittleCMS itself takes), any other RGB profile as a 33 x 33 x 33 grid interpolated
// tetrahedrally (as LittleCMS does for 8-bit pictures), a grey profile as its 256 greys. CMYK rows
// go through the LittleCMS transform itself.
class ColourConversion {
public:
    virtual ~ColourConversion() = default;
    // Converts `width` pixels in place; the result is 32-bit QImage pixels in sRGB (opaque for
    // CMYK rows, which are 4 bytes a pixel too). Alpha is kept.
    virtual void ConvertRow(unsigned char* row, int width) const = 0;
};

// The conversion for rows of `model` from a picture carrying `profile`. Null when there is
// nothing to do: no profile, or an sRGB one (whose conversion would move no test colour by two
// 8-bit steps, so those pictures keep their values bit for bit), and when there is nothing sound to do:
// a damaged profile, or one of another colour space than the rows. The picture then loads as
// it is stored. Made once per distinct profile and kept for the next pictures (thread-safe).
std::shared_ptr<const ColourConversion> ConversionForProfile(std::span<const std::byte> profile, PixelModel model);
