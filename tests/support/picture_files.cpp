/*
 * Solid pictures go through the same write step as other images, so one place handles a failed
 * save; the photo-like picture is only built in memory, and the comparison works on two loaded
 * images.
 */
#include "support/picture_files.h"

#include <QDir>
#include <QPainter>

#include <cmath>

QString WritePicture(const QString& dir, const QString& name, const QImage& image)
{
    const QString path = QDir(dir).filePath(name);
    // Saving creates no folders, so a missing `dir` ends the program here, as does an extension Qt
    // cannot write.
    if (!image.save(path))
        qFatal("could not write %s", qPrintable(path));
    return path;
}

QString WriteSolidPicture(const QString& dir, const QString& name, QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return WritePicture(dir, name, image);
}

QImage PhotoLikePicture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // At width 100 red runs from 0 to 252. Blue wraps at 256: seed 2 starts at 180 and jumps
        // back to 0 along a diagonal.
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(),
                          (seed * 90 + (x + y) * 100 / (size.width() + size.height())) % 256);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 30));
    painter.drawEllipse(QRectF(size.width() * 0.2, size.height() * 0.2, size.width() * 0.4, size.height() * 0.5));
    painter.fillRect(QRectF(size.width() * 0.65, 0, size.width() * 0.1, size.height()), QColor(250, 240, 200));
    return image;
}

double Psnr(const QImage& image, const QImage& expected)
{
    if (image.size() != expected.size())
        return 0;
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y), q = expected.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)})
                sum += d * d;
        }
    }
    const double mse = sum / (3.0 * image.width() * image.height());
    // Equal pictures would divide by zero, hence the fixed 99; a mean squared error of 1 gives
    // about 48.1.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}
