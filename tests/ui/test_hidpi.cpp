// The window on a screen with more device pixels than logical ones (CTest runs this with
// QT_SCALE_FACTOR 2 and 1.5): the toolbar, menu and panel pictures, the About logo, the zone
// placeholder and the thumbnails are drawn for the device's pixels and shown at the logical sizes
// the window is laid out in; the document keeps the pictures' full sizes.
#include "../zones/zone_test_support.h"

#include "crop_editor/crop_editor.h"
#include "crop_editor/crop_view.h"
#include "ui/icons.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <cmath>

namespace {

qreal Ratio()
{
    return qApp->devicePixelRatio();
}

int Pixels(int logical)
{
    return int(std::lround(logical * Ratio()));
}

// The largest difference of one channel between two pictures of one size, in premultiplied
// colours (how a pixmap holds them); -1 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    const QImage p = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage q = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const QRgb u = p.pixel(x, y);
            const QRgb v = q.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                                std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))});
        }
    }
    return largest;
}

// Whether `painted` shows every opaque pixel of `picture` unchanged at one place: the picture was
// drawn one to one, neither enlarged from a smaller one nor scaled.
bool ShowsOneToOne(const QImage& painted, const QImage& picture)
{
    const QImage canvas = painted.convertToFormat(QImage::Format_ARGB32);
    const QImage sought = picture.convertToFormat(QImage::Format_ARGB32);
    QList<QPoint> opaque;
    for (int y = 0; y < sought.height(); ++y) {
        for (int x = 0; x < sought.width(); ++x) {
            if (qAlpha(sought.pixel(x, y)) == 255)
                opaque << QPoint(x, y);
        }
    }
    if (opaque.size() < 20)
        return false;  // too little to tell
    for (int top = 0; top + sought.height() <= canvas.height(); ++top) {
        for (int left = 0; left + sought.width() <= canvas.width(); ++left) {
            const bool match = std::all_of(opaque.begin(), opaque.end(), [&](const QPoint& at) {
                return canvas.pixel(left + at.x(), top + at.y()) == sought.pixel(at);
            });
            if (match)
                return true;
        }
    }
    return false;
}

// Columns two pixels wide, black and white by turns: halved they stay sharp columns, quartered
// they are a flat grey, so a thumbnail enlarged from a smaller one cannot pass for one drawn for
// the screen.
QImage Stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    }
    return image;
}

}  // namespace

class TestHiDpi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(Ratio() > 1, "run with QT_SCALE_FACTOR above 1");
        QCOMPARE(Ratio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    void cleanup() { StopProgram(); }

    void toolbarAndMenuPicturesHaveTheScreensPixels()
    {
        StartProgram();
        const struct {
            int command;
            IconName icon;
        } buttons[] = {
            {kToolNewImage, IconName::ToolIconNewImage}, {kToolPreview, IconName::ToolIconPreview},
            {kToolPrint, IconName::ToolIconPrint},       {kToolSend, IconName::ToolIconSend},
            {kToolSaveImage, IconName::ToolIconSaveImage}, {kToolExit, IconName::ToolIconExit},
            {kToolTop, IconName::ToolIconTop},           {kToolUndo, IconName::ToolIconUndo},
            {kToolRedo, IconName::ToolIconRedo},
        };
        for (const auto& [command, icon] : buttons) {
            QToolButton* button = CommandButton(command);
            QVERIFY(button);
            QCOMPARE(button->iconSize(), QSize(24, 24));
            // What the button's style asks for: the picture drawn at twice its size, scaled down
            // where the screen has fewer pixels, never the 24-pixel one enlarged.
            const QPixmap shown = button->icon().pixmap(button->iconSize(), button->devicePixelRatioF());
            QCOMPARE(shown.size(), QSize(Pixels(24), Pixels(24)));
            QCOMPARE(shown.devicePixelRatio(), Ratio());
            const QImage drawn = DoubleSizeIcon(icon).scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation);
            QCOMPARE(LargestDifference(shown.toImage(), drawn), 0);
            // And what it paints (on whole device pixels only where the ratio is whole).
            if (Ratio() == 2 && button->isEnabled())
                QVERIFY2(ShowsOneToOne(button->grab().toImage(), DoubleSizeIcon(icon)), qPrintable(button->text()));
        }

        const QPixmap menuPicture = CommandAction(kMenuPreview)->icon().pixmap(QSize(16, 16), Ratio());
        QCOMPARE(menuPicture.size(), QSize(Pixels(16), Pixels(16)));
        const QImage drawn = DoubleSizeIcon(IconName::IconPreview)
                                 .scaled(menuPicture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(LargestDifference(menuPicture.toImage(), drawn), 0);
    }

    void thumbnailHasTheScreensPixels()
    {
        const QImage picture = Stripes(QSize(600, 450));
        const QString path = m_dir.filePath(QStringLiteral("stripes.png"));
        QVERIFY(picture.save(path, "PNG"));
        StartProgram();
        QVERIFY(DropFiles(1, {path}));

        const DocumentZone& zone = ZoneRecord(1);
        QCOMPARE(zone.size, QSize(600, 450));  // the document keeps the picture's own size
        const QImage& thumbnail = zone.thumbnail;
        QCOMPARE(thumbnail.devicePixelRatio(), Ratio());
        QCOMPARE(thumbnail.size(), QSize(Pixels(150), Pixels(112)));
        QCOMPARE(thumbnail.deviceIndependentSize(), QSizeF(150, 112));  // the thumbnail rule's size
        // Scaled once from the picture to the screen's pixels (at 2 the columns stay black and
        // white), not enlarged from a 150-pixel thumbnail (a flat grey).
        const QImage expected = picture.scaled(thumbnail.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int difference = LargestDifference(thumbnail, expected);
        QVERIFY2(difference >= 0 && difference <= 2, qPrintable(QString::number(difference)));

        // The zone lays it out at 150 logical pixels and paints its pixels one to one.
        ImageGadget* gadget = ZoneGadget(1);
        QCOMPARE(gadget->image().cacheKey(), thumbnail.cacheKey());
        QCOMPARE(gadget->geometry(), QRect(10, 10, 150, 112));
        QCOMPARE(LargestDifference(gadget->grab().toImage(), thumbnail), 0);
    }

    // An edited zone's thumbnail keeps the screen's pixels, and the crop editor decodes the picture
    // for them: as many device pixels as it shows, not the logical size enlarged.
    void editedPicturesHaveTheScreensPixels()
    {
        const QString path = m_dir.filePath(QStringLiteral("large.png"));
        QVERIFY(Stripes(QSize(1600, 1200)).save(path, "PNG"));
        StartProgram();
        QVERIFY(DropFiles(1, {path}));
        Dispatch(MenuEvent(kZoneMenuRotateRight, 1));
        const QImage shown = ZoneGadget(1)->image();
        QCOMPARE(shown.devicePixelRatio(), Ratio());
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(112, 150));

        QSize decoded;
        QSize expected;
        ModalAnswers answers({AnswerAs<CropEditor>([&](CropEditor* editor) {
            QTRY_VERIFY(editor->sharp());
            const CropView* view = editor->findChild<CropView*>();
            const QSizeF pixels = view->shownRect().size() * Ratio();
            expected = QSize(int(std::ceil(pixels.width())), int(std::ceil(pixels.height())));
            decoded = view->image().size();
            editor->reject();
        })});
        Dispatch(MenuEvent(kZoneMenuCrop, 1));
        QVERIFY(answers.done());
        QCOMPARE(decoded, expected);
        QVERIFY(decoded.height() > Pixels(300));
    }

    void placeholderAndGadgetPicturesHaveTheScreensPixels()
    {
        StartProgram();
        const QImage& placeholder = PlaceholderImage();
        QCOMPARE(placeholder.size(), QSize(Pixels(150), Pixels(150)));
        QCOMPARE(placeholder.devicePixelRatio(), Ratio());
        QCOMPARE(ZoneGadget(2)->geometry().size(), QSize(150, 150));
        QCOMPARE(LargestDifference(ZoneGadget(2)->grab().toImage(), placeholder), 0);
        if (Ratio() == 2) {
            // The texts are drawn on the device's pixels: some 2 x 2 block of their pixels is not
            // one colour, as every block of an enlarged 150-pixel placeholder would be.
            const QImage texts = placeholder.copy(QRect(4, 4, 292, 100)).convertToFormat(QImage::Format_RGB32);
            int mixedBlocks = 0;
            for (int y = 0; y < texts.height(); y += 2) {
                for (int x = 0; x < texts.width(); x += 2) {
                    const QRgb corner = texts.pixel(x, y);
                    mixedBlocks += texts.pixel(x + 1, y) != corner || texts.pixel(x, y + 1) != corner ||
                                   texts.pixel(x + 1, y + 1) != corner;
                }
            }
            QVERIFY(mixedBlocks > 10);
        }

        auto* panelPicture = qobject_cast<ImageGadget*>(FindGadget(kGadgetPictureFrames));
        QVERIFY(panelPicture);
        QCOMPARE(panelPicture->size(), QSize(24, 24));
        QCOMPARE(panelPicture->image().size(), QSize(Pixels(24), Pixels(24)));
        QCOMPARE(panelPicture->image().devicePixelRatio(), Ratio());

        QTest::keyClick(TheMainWindow(), Qt::Key_F1);
        auto* logo = qobject_cast<ImageGadget*>(FindGadget(kGadgetAboutLogo));
        QVERIFY(logo);
        QCOMPARE(logo->geometry(), QRect(10, 20, 32, 32));
        QCOMPARE(logo->image().size(), QSize(Pixels(32), Pixels(32)));
        if (Ratio() == 2)
            QCOMPARE(LargestDifference(logo->image(), DoubleSizeIcon(IconName::AboutLogo)), 0);
        QCOMPARE(LargestDifference(logo->grab().toImage(), logo->image()), 0);
    }
};

QTEST_MAIN(TestHiDpi)
#include "test_hidpi.moc"
