#pragma once
// Picture files the tests write themselves, so every pixel they hold is known.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Writes `image` as `dir`/`name` in the format the name's extension gives (.png, .bmp, ...) and
// returns the path. A test cannot go on without its pictures: when the file cannot be written the
// test program stops with the path.
QString WritePicture(const QString& dir, const QString& name, const QImage& image);

// The peak signal-to-noise ratio of the colour channels of `image` against `expected`, in dB: 99
// for equal pictures, 0 for pictures of other sizes.
double Psnr(const QImage& image, const QImage& expected);

// A picture of one colour (RGB32), written as WritePicture does.
QString WriteSolidPicture(const QString& dir, const QString& name, QSize size, const QColor& colour);

// A picture with something to see in it (RGB32): gradients, a dark disc and a bright bar, so a
// misplaced, mis-scaled or badly averaged picture shows; `seed` varies the blue.
QImage PhotoLikePicture(QSize size, int seed);
