// The built-in pictures as the program carries them (stored form, size, transparency, the logo's
// drawing) and as it shows them, and the four fonts.
#include "support/off_window_thread.h"
#include "imageio/decode.h"
#include "support/file_bytes.h"
#include "support/running_program.h"
#include "ui/font_set.h"
#include "ui/icons.h"

#include <QFile>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <cmath>

namespace {

QByteArray StoredBytes(const IconEntry& entry)
{
    return FileBytes(QStringLiteral(":/icons/") + QString::fromLatin1(entry.file));
}

// The picture drawn at twice its size.
QByteArray DoubleSizeBytes(const IconEntry& entry)
{
    return FileBytes(QStringLiteral(":/icons/") + QString::fromStdString(DoubleSizeFileOf(entry)));
}

QImage Decoded(const QByteArray& bytes)
{
    const DecodedImage decoded =
        OffWindowThread([&bytes] { return DecodeImageData(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size())))); });
    return decoded->image.convertToFormat(QImage::Format_ARGB32);
}

quint32 BigEndian32(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

quint16 LittleEndian16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// The stored side of each built-in picture, written out here so that a wrong size in the program's
// own table fails: the toolbar and option-panel pictures are 24 pixels, the About pictures and the
// application icon 32, the menu and zone-menu icons 16.
int ExpectedSide(const QByteArray& file)
{
    if (file.startsWith("Tool") || file.startsWith("Panel"))
        return 24;
    if (file == "IconAbout.ico" || file == "AboutLogo.png" || file == "AppIcon.ico")
        return 32;
    return 16;
}

// The mean difference of two pictures of one size over their four channels, straight colours
// weighted by their alpha so that an invisible pixel's colour does not count.
double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = qPremultiply(a.pixel(x, y));
            const QRgb q = qPremultiply(b.pixel(x, y));
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

// Halving the double-size drawing leaves its antialiased edges a little off the stored one: up to 7
// levels on average for the thin lines of the 16-pixel pictures, while two different pictures of
// one size are 13 and more apart.
constexpr double kSameDrawing = 9.0;

const QRgb kLime = qRgb(190, 236, 9);
const QRgb kBlack = qRgb(0, 0, 0);

}  // namespace

class TestIconsAndFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PrepareProgram();  // registers the compiled-in pictures
    }

    void cleanup() { StopProgram(); }

    // Each picture at its size and drawn again at twice its size ("<name>@2x.png", a PNG for the
    // icon files too).
    void storedForm_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("doubleSize");
        for (const IconEntry& entry : kIconEntries) {
            QTest::newRow(entry.file) << int(entry.name) << false;
            QTest::newRow(DoubleSizeFileOf(entry).c_str()) << int(entry.name) << true;
        }
    }

    void storedForm()
    {
        QFETCH(int, index);
        QFETCH(bool, doubleSize);
        const IconEntry& entry = kIconEntries[size_t(index)];
        const QByteArray bytes = doubleSize ? DoubleSizeBytes(entry) : StoredBytes(entry);
        QVERIFY(!bytes.isEmpty());
        const int side = ExpectedSide(entry.file) * (doubleSize ? 2 : 1);
        if (!doubleSize && QByteArray(entry.file).endsWith(".ico")) {
            // One 32 x 32 entry of 32 bits per pixel.
            QCOMPARE(LittleEndian16(bytes, 0), quint16(0));
            QCOMPARE(LittleEndian16(bytes, 2), quint16(1));
            QCOMPARE(LittleEndian16(bytes, 4), quint16(1));
            QCOMPARE(quint8(bytes[6]), quint8(32));
            QCOMPARE(quint8(bytes[7]), quint8(32));
            QCOMPARE(LittleEndian16(bytes, 12), quint16(32));
        } else {
            // PNG, 8 bits per channel, RGBA, not interlaced.
            QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
            QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
            QCOMPARE(BigEndian32(bytes, 16), quint32(side));
            QCOMPARE(BigEndian32(bytes, 20), quint32(side));
            QCOMPARE(int(bytes[24]), 8);  // bit depth
            QCOMPARE(int(bytes[25]), 6);  // colour type RGBA
            QCOMPARE(int(bytes[28]), 0);  // no interlacing
        }
        const QImage image = Decoded(bytes);
        QCOMPARE(image.size(), QSize(side, side));

        int transparent = 0;
        int soft = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                transparent += alpha == 0;
                soft += alpha > 0 && alpha < 255;
            }
        }
        const bool opaque = entry.name == IconName::IconAbout || entry.name == IconName::AboutLogo ||
                            entry.name == IconName::AppIcon;
        if (opaque) {
            QCOMPARE(transparent + soft, 0);
        } else {
            // Drawn pictures: a transparent surround and soft (antialiased) edges.
            QVERIFY(transparent > 0);
            QVERIFY(soft > 0);
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        }

        // The double-size picture is the same drawing: halved, it is close to the stored one,
        // and further from any other picture of that size.
        if (doubleSize) {
            const QImage single = Decoded(StoredBytes(entry));
            const QImage halved = image.scaled(single.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const double own = MeanDifference(halved, single);
            QVERIFY2(own < kSameDrawing, qPrintable(QStringLiteral("differs by %1 on average").arg(own)));
            for (const IconEntry& other : kIconEntries) {
                const QImage picture = Decoded(StoredBytes(other));
                if (other.name == entry.name || picture.size() != single.size() || picture == single)
                    continue;  // the same drawing may serve two items
                QVERIFY2(MeanDifference(halved, picture) > own, other.file);
            }
        }
    }

    void iconAboutIsPlainLime()
    {
        const QImage image = Decoded(StoredBytes(EntryOf(IconName::IconAbout)));
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x)
                QCOMPARE(image.pixel(x, y), kLime);
        }
    }

    void aboutLogoDrawing()
    {
        const QImage logo = Decoded(StoredBytes(EntryOf(IconName::AboutLogo)));
        QCOMPARE(logo.size(), QSize(32, 32));
        // A 1-pixel black border around lime.
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(logo.pixel(i, 0), kBlack);
            QCOMPARE(logo.pixel(i, 31), kBlack);
            QCOMPARE(logo.pixel(0, i), kBlack);
            QCOMPARE(logo.pixel(31, i), kBlack);
        }
        QCOMPARE(logo.pixel(1, 1), kLime);
        QCOMPARE(logo.pixel(30, 30), kLime);
        // The staircase: three squares in the first row, two in the second, one in the third.
        QCOMPARE(logo.pixel(3, 3), kBlack);
        QCOMPARE(logo.pixel(18, 3), kBlack);
        QCOMPARE(logo.pixel(19, 3), kLime);
        QCOMPARE(logo.pixel(13, 13), kBlack);
        QCOMPARE(logo.pixel(18, 13), kLime);
        QCOMPARE(logo.pixel(3, 18), kBlack);
        QCOMPARE(logo.pixel(9, 18), kLime);
        QCOMPARE(logo.pixel(5, 5), kLime);  // squares are outlines
        // The digits lie in the lower right quarter, the lower left stays lime.
        int digitPixels = 0;
        for (int y = 16; y < 31; ++y) {
            for (int x = 16; x < 31; ++x)
                digitPixels += logo.pixel(x, y) == kBlack;
            for (int x = 1; x < 16; ++x) {
                if (y > 18)
                    QCOMPARE(logo.pixel(x, y), kLime);
            }
        }
        QVERIFY(digitPixels > 20);

        // The application icon is the same drawing.
        QCOMPARE(Decoded(StoredBytes(EntryOf(IconName::AppIcon))), logo);

        // Drawn at twice its size, every line and block is twice as thick: each pixel of the logo
        // becomes four, nothing is blurred. The application icon's is the same.
        const QImage doubled = Decoded(DoubleSizeBytes(EntryOf(IconName::AboutLogo)));
        QCOMPARE(doubled.size(), QSize(64, 64));
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (doubled.pixel(x, y) != logo.pixel(x / 2, y / 2))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of the double-size logo").arg(x).arg(y)));
            }
        }
        QCOMPARE(Decoded(DoubleSizeBytes(EntryOf(IconName::AppIcon))), doubled);
    }

    void decodedOnceWhereTheyAreNeeded()
    {
        StartProgram();
        for (const IconEntry& entry : kIconEntries) {
            const bool zoneMenu = entry.name >= IconName::ZoneIconInformations && entry.name <= IconName::ZoneIconDelete;
            if (zoneMenu)
                continue;  // loaded when the zone menu is built
            QVERIFY2(!Icon(entry.name).isNull(), entry.file);
            QCOMPARE(Icon(entry.name).size(), QSize(ExpectedSide(entry.file), ExpectedSide(entry.file)));
            // With the drawing at twice the size, of the same logical size.
            QCOMPARE(DoubleSizeIcon(entry.name).size(), Icon(entry.name).size() * 2);
            QCOMPARE(DoubleSizeIcon(entry.name).devicePixelRatio(), 2.0);
        }
        QVERIFY(!QApplication::windowIcon().isNull());

        // Loading the zone menu's pictures later leaves the toolbar's as they were.
        const QImage before = CommandButton(kToolPreview)->icon().pixmap(24, 24).toImage();
        LoadZoneMenuIcons();
        QCOMPARE(Icon(IconName::ZoneIconDelete).size(), QSize(16, 16));
        for (int button = kToolNewImage; button <= kToolRedo; ++button)
            QCOMPARE(CommandButton(button)->icon().availableSizes(), QList<QSize>({QSize(24, 24), QSize(48, 48)}));
        QCOMPARE(CommandButton(kToolPreview)->icon().pixmap(24, 24).toImage(), before);

        // Quitting releases every picture and font.
        StopProgram();
        QVERIFY(Icon(IconName::IconNewImage).isNull());
        QVERIFY(Icon(IconName::ToolIconExit).isNull());
        QVERIFY(DoubleSizeIcon(IconName::ToolIconExit).isNull());
        QCOMPARE(Font(FontName::Ui), QApplication::font());
    }

    void fontSizes_data()
    {
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("aboutTitle");
        QTest::addColumn<int>("aboutText");
        QTest::addColumn<int>("ui");
        QTest::newRow("96 dpi") << qreal(96) << 13 << 48 << 11 << 11;
        QTest::newRow("120 dpi") << qreal(120) << 17 << 60 << 13 << 13;
    }

    void fontSizes()
    {
        QFETCH(qreal, dpi);
        QFETCH(int, margin);
        QFETCH(int, aboutTitle);
        QFETCH(int, aboutText);
        QFETCH(int, ui);
        for (FontName name : {FontName::Margin, FontName::AboutTitle, FontName::AboutText, FontName::Ui})
            LoadFont(name, dpi);
        QCOMPARE(Font(FontName::Margin).pixelSize(), margin);
        QCOMPARE(Font(FontName::AboutTitle).pixelSize(), aboutTitle);
        QCOMPARE(Font(FontName::AboutText).pixelSize(), aboutText);
        QCOMPARE(Font(FontName::Ui).pixelSize(), ui);
        for (FontName name : {FontName::Margin, FontName::AboutTitle, FontName::AboutText, FontName::Ui}) {
            const QFont font = Font(name);
            QCOMPARE(font.family(), QStringLiteral("Verdana"));
            QCOMPARE(font.weight(), QFont::Normal);
            QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        }
        ReleaseFonts();
    }

    void startUpUsesTheScreensDpi()
    {
        // The offscreen screen reports 96 dpi.
        QCOMPARE(ScreenDpi(), qreal(96));
        StartProgram();
        QCOMPARE(Font(FontName::Ui).pixelSize(), 11);
        QCOMPARE(FindGadget(kGadgetMarginBox)->font().pixelSize(), 13);
    }
};

QTEST_MAIN(TestIconsAndFonts)
#include "test_icons_and_fonts.moc"
