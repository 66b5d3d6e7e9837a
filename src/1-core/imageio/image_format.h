#pragma once

#include <QString>

// The picture formats the program reads. Detection is by content, never by file name.
enum class ImageFormat { Unknown, Jpeg, Png, Jpeg2000, Tga, Tiff, Gif, Bmp, Ico, Heif, Avif, Webp, JpegXl };

QString ImageFormatName(ImageFormat format);
