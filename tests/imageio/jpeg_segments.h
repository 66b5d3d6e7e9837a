#pragma once
// Builds the JPEG segments that carry a picture's orientation (APP1 "Exif") and colour profile
// (APP2 "ICC_PROFILE") and puts them into an existing JPEG file, for the tests and the benchmark.
#include <QByteArray>
#include <QList>

#include <algorithm>

namespace jpeg_segments {

// A whole segment: marker, big-endian length (which counts itself), payload.
inline QByteArray Segment(int marker, const QByteArray& payload)
{
    const int length = int(payload.size()) + 2;
    QByteArray segment;
    segment.append(char(0xFF)).append(char(marker)).append(char(length >> 8)).append(char(length & 0xFF));
    return segment + payload;
}

// The file with `segments` right after its start-of-image marker.
inline QByteArray WithSegments(const QByteArray& jpeg, const QList<QByteArray>& segments)
{
    QByteArray out = jpeg.left(2);
    for (const QByteArray& segment : segments)
        out += segment;
    return out + jpeg.mid(2);
}

// An EXIF APP1 payload whose first directory holds just the Orientation tag (a SHORT of `value`).
inline QByteArray ExifOrientationPayload(int value, bool bigEndian)
{
    const auto u16 = [bigEndian](int v) {
        const char high = char((v >> 8) & 0xFF), low = char(v & 0xFF);
        return bigEndian ? QByteArray(1, high) + low : QByteArray(1, low) + high;
    };
    const auto u32 = [&](int v) { return bigEndian ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16); };
    QByteArray tiff = bigEndian ? QByteArray("MM") : QByteArray("II");
    tiff += u16(42) + u32(8);                           // header, first directory at 8
    tiff += u16(1);                                     // one entry:
    tiff += u16(0x0112) + u16(3) + u32(1) + u16(value) + u16(0);  // Orientation, SHORT, 1 value
    tiff += u32(0);                                     // no next directory
    return QByteArray("Exif\0\0", 6) + tiff;
}

inline QByteArray ExifOrientationSegment(int value, bool bigEndian = false)
{
    return Segment(0xE1, ExifOrientationPayload(value, bigEndian));
}

// The profile cut into APP2 segments of at most `chunk` bytes of profile each, numbered from 1.
inline QList<QByteArray> IccSegments(const QByteArray& profile, int chunk = 65519)
{
    QList<QByteArray> segments;
    const int count = std::max(1, int((profile.size() + chunk - 1) / chunk));
    for (int i = 0; i < count; ++i) {
        const QByteArray payload = QByteArray("ICC_PROFILE\0", 12) + char(i + 1) + char(count) + profile.mid(qsizetype(i) * chunk, chunk);
        segments << Segment(0xE2, payload);
    }
    return segments;
}

}  // namespace jpeg_segments
