// Writes six phone screenshots (1080 x 2400 PNG) of one long page for the stitching benchmark: a
// page of text lines with photographs between them (the pictures given, brought to the page's
// width), scrolled by 1,100 to 1,700 rows between shots, each shot with a status bar whose clock
// changes, an app bar and a navigation bar.
// Usage: stitch_shots OUTPUT_FOLDER PHOTO...
#include "imageio/decode.h"
#include "sentences/failure_sentence.h"
#include "tests/pipeline/screenshot_pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: stitch_shots OUTPUT_FOLDER PHOTO...\n");
        return 2;
    }
    constexpr int kWidth = 1080;
    constexpr int kHeight = 2400;
    const std::vector<int> scrolls = {0, 1500, 2700, 4300, 5600, 7300};
    const int content = kHeight - kTopBars - kBottomBar;
    QImage page = MakePage(kWidth, scrolls.back() + content, 2024);
    QPainter painter(&page);
    int y = 900;
    for (int i = 2; i < argc && y < page.height(); ++i) {
        const DecodedImage decoded = DecodeImageFile(QString::fromLocal8Bit(argv[i]));
        if (!decoded.ok()) {
            std::fprintf(stderr, "stitch_shots: %s left out: %s\n", argv[i], qPrintable(FailureSentence(decoded.failure())));
            continue;
        }
        const QImage& photo = decoded->image;
        const QImage scaled = photo.scaledToWidth(kWidth - 80, Qt::SmoothTransformation);
        painter.drawImage(40, y, scaled);
        y += scaled.height() + 1400;
    }
    painter.end();
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (size_t i = 0; i < scrolls.size(); ++i) {
        const QImage shot = MakePhoneScaleShot(page, scrolls[i], kHeight, int(i) + 1);
        const QString name = out.filePath(QStringLiteral("shot-%1.png").arg(i + 1));
        if (!shot.save(name)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
