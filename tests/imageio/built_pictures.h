#pragma once
// Small pictures built in the tests, with the metadata under test: TIFFs with an orientation or a
// profile, a PNG iCCP chunk, a JP2 colour box carrying a profile.
#include <QByteArray>
#include <QImage>

// An uncompressed TIFF of `picture`'s colours (RGB, or grey when `grey`: the green channel), with
// an Orientation tag when `orientation` is not 0 and an ICC profile when `profile` is not empty.
QByteArray BuildTiff(const QImage& picture, int orientation, const QByteArray& profile = {}, bool grey = false);

// `png` with an iCCP chunk holding `profile` (compressed) right after its IHDR chunk.
QByteArray WithIccpChunk(const QByteArray& png, const QByteArray& profile);

// `jp2` with its colour box replaced by one of method 2 holding `profile`. Empty if `jp2` has no
// header box.
QByteArray WithJp2ProfileBox(const QByteArray& jp2, const QByteArray& profile);
