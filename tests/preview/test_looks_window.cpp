// The strip's looks in the window, answered offscreen through their dialogs: the corners, shadows,
// caption colour and font and the transparent background as undo steps; the background shown
// behind the zones' pictures; and the save dialog's types, quality and size limit, PDF and Copy
// Image as a transparent strip and the chosen options make them.
#include "preview_support.h"
#include "../zones/zone_test_support.h"
#include "support/tool_run.h"

#include "pipeline/strip_rendering.h"
#include "zones/zone_loading.h"

#include <QClipboard>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMimeData>
#include <QPalette>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>

#include <cstdlib>

namespace {

const QColor kRed(255, 0, 0);

// Every colour channel of `actual` within `tolerance` of `expected`.
bool Near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

QString Rgb(QRgb pixel)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel)).arg(qAlpha(pixel));
}

void SetSettings(const std::function<void(StripSettings&)>& change)
{
    DocumentState after = MainDocument().state();
    change(after.settings);
    MainDocument().Apply(QStringLiteral("Test"), after);
}

// Runs `command` with `answers` for the dialogs it opens and waits for what it started.
void RunCommand(int command, std::vector<ModalAnswers::Answer> answers)
{
    ModalAnswers script(std::move(answers));
    CommandAction(command)->trigger();
    WaitForJob();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
}

ModalAnswers::Answer ClickNamedButton(const char* name)
{
    return [name](QWidget* dialog) {
        auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button, name);
        button->click();
    };
}

ModalAnswers::Answer ChooseColour(const QColor& colour)
{
    return AnswerAs<QColorDialog>([colour](QColorDialog* dialog) {
        dialog->setCurrentColor(colour);
        dialog->accept();
    });
}

// The save dialog answered with `quality` in its quality field and, when `megabytes` is above 0,
// its size limit on at that many megabytes (off otherwise).
ModalAnswers::Answer SaveWithOptions(const QString& path, const QString& type, int quality, double megabytes = 0)
{
    return [=](QWidget* dialog) {
        auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("SaveQuality"));
        auto* limited = dialog->findChild<QCheckBox*>(QStringLiteral("SaveSizeLimited"));
        auto* limit = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("SaveSizeLimit"));
        QVERIFY(types && spin && limited && limit);
        types->setCurrentIndex(types->findText(type));
        QVERIFY(spin->isVisibleTo(dialog));  // every type saved here has a quality
        spin->setValue(quality);
        limited->setChecked(megabytes > 0);
        if (megabytes > 0)
            limit->setValue(megabytes);
        SaveAs(path)(dialog);
    };
}

}  // namespace

class TestLooksWindow : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase() { m_pictures = UseHome(m_home); }
    void init()
    {
        StartProgram();
        // "View File after Save" stays checked: the status then names the file, and the size limit's
        // result must still be there.
        m_opener = std::make_unique<RecordedOpener>();
    }
    void cleanup()
    {
        StopProgram();
        m_opener.reset();
    }

    void eachLookIsOneUndoStep();
    void choicesBackToTheDefaults();
    void transparentBackgroundShowsSquares();
    void thumbnailsShowTheBackgroundThroughTheirAlpha();
    void transparentStripSavesOnlyWithAlpha();
    void qualityReachesTheEncoder();
    void sizeLimitIsKeptAndReported();
    void pdfFromTheWindow();
    void copyImageKeepsTheAlpha();
    void previewShowsTransparencyOverSquares();

private:
    QString out(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_home;
    QString m_pictures;
    std::unique_ptr<RecordedOpener> m_opener;
};

// Each command changes its setting only, as one step named after it that Undo takes back and Redo
// makes again; the check item follows.
void TestLooksWindow::eachLookIsOneUndoStep()
{
    const QString family = QFontDatabase::families().value(0);
    QVERIFY2(!family.isEmpty(), "no font family installed");
    int shownRadius = -1;
    const struct {
        const char* step;
        int command;
        std::vector<ModalAnswers::Answer> answers;
        std::function<bool(const StripSettings&)> applied;
    } cases[] = {
        {"Rounded Corners", kMenuRoundedCorners,
         {AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
             shownRadius = dialog->intValue();
             dialog->setIntValue(12);
             dialog->accept();
         })},
         [](const StripSettings& s) { return s.cornerRadius == 12; }},
        {"Shadows", kMenuShadows, {}, [](const StripSettings& s) { return s.shadow; }},
        {"Caption Color", kMenuCaptionColor, {ChooseColour(QColor(200, 30, 40))},
         [](const StripSettings& s) { return s.captionColor == qRgb(200, 30, 40); }},
        {"Caption Font", kMenuCaptionFont,
         {AnswerAs<QInputDialog>([family](QInputDialog* dialog) {
             QVERIFY(dialog->comboBoxItems().contains(family));
             dialog->setTextValue(family);
             dialog->accept();
         })},
         [family](const StripSettings& s) { return s.captionFont == family; }},
        {"Background Color", kMenuColorBackground, {ClickNamedButton("TransparentBackground")},
         [](const StripSettings& s) { return TransparentBackground(s); }},
    };
    for (const auto& c : cases) {
        const StripSettings before = MainDocument().settings();
        RunCommand(c.command, c.answers);
        const StripSettings after = MainDocument().settings();
        QVERIFY2(c.applied(after), c.step);
        QCOMPARE(MainDocument().undoStack().undoText(), QLatin1String(c.step));
        QCOMPARE(CommandAction(kMenuUndo)->text(), QStringLiteral("Undo %1\tControl + Z").arg(QLatin1String(c.step)));
        CommandAction(kMenuUndo)->trigger();
        QVERIFY2(MainDocument().settings() == before, c.step);
        CommandAction(kMenuRedo)->trigger();
        QVERIFY2(MainDocument().settings() == after, c.step);
    }
    QCOMPARE(shownRadius, 0);  // square corners at first
    QVERIFY(CommandAction(kMenuShadows)->isCheckable());
    QVERIFY(CommandAction(kMenuShadows)->isChecked());
    CommandAction(kMenuShadows)->trigger();
    QVERIFY(!MainDocument().settings().shadow);
    QVERIFY(!CommandAction(kMenuShadows)->isChecked());
}

// "Automatic", the program's own face and a colour after transparency; Cancel changes nothing.
void TestLooksWindow::choicesBackToTheDefaults()
{
    SetSettings([](StripSettings& s) {
        s.captionColor = qRgb(1, 2, 3);
        s.captionFont = QStringLiteral("Some Family Not Installed");
        s.background = kNoBackground;
        s.cornerRadius = 7;
    });
    const int steps = MainDocument().undoStack().count();
    // Cancel in each dialog: no step.
    RunCommand(kMenuCaptionColor, {RejectDialog()});
    RunCommand(kMenuRoundedCorners, {RejectDialog()});
    RunCommand(kMenuColorBackground, {RejectDialog()});
    QCOMPARE(MainDocument().undoStack().count(), steps);

    // The font of a project from elsewhere is offered, chosen, among the installed ones; the first
    // entry is the program's own face.
    QString firstEntry;
    RunCommand(kMenuCaptionFont, {AnswerAs<QInputDialog>([&](QInputDialog* dialog) {
                   QCOMPARE(dialog->textValue(), QStringLiteral("Some Family Not Installed"));
                   firstEntry = dialog->comboBoxItems().value(0);
                   dialog->setTextValue(firstEntry);
                   dialog->accept();
               })});
    QCOMPARE(firstEntry, QStringLiteral("Pictanza's own face"));
    QVERIFY(MainDocument().settings().captionFont.isEmpty());

    RunCommand(kMenuCaptionColor, {ClickNamedButton("AutomaticCaptionColor")});
    QCOMPARE(qAlpha(MainDocument().settings().captionColor), 0);
    RunCommand(kMenuRoundedCorners, {AnswerAs<QInputDialog>([](QInputDialog* dialog) {
                   QCOMPARE(dialog->intValue(), 7);
                   dialog->setIntValue(0);
                   dialog->accept();
               })});
    QCOMPARE(MainDocument().settings().cornerRadius, 0);
    // A transparent background preselects white; a colour chosen then is opaque.
    QColor preselected;
    RunCommand(kMenuColorBackground, {AnswerAs<QColorDialog>([&](QColorDialog* dialog) {
                   preselected = dialog->currentColor();
                   dialog->setCurrentColor(QColor(30, 60, 90));
                   dialog->accept();
               })});
    QCOMPARE(preselected, QColor(Qt::white));
    QCOMPARE(MainDocument().settings().background, qRgb(30, 60, 90));
}

// The swatch and the zone area show squares while the background is transparent, the colour again
// after Undo; the swatch's description says which.
void TestLooksWindow::transparentBackgroundShowsSquares()
{
    auto* swatch = FindGadget(kGadgetColorSwatch);
    auto* area = FindGadgetAs<QScrollArea>(kGadgetZoneArea);
    QVERIFY(swatch && area);
    SetBackground(QColor(0, 128, 0));
    RunCommand(kMenuColorBackground, {ClickNamedButton("TransparentBackground")});
    for (QWidget* shown : {swatch, area->viewport(), area->widget()}) {
        const QImage squares = shown->grab(QRect(0, 0, 16, 16)).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(!shown->palette().brush(QPalette::Window).textureImage().isNull());
        QVERIFY2(squares.pixel(1 + (shown == swatch), 1 + (shown == swatch)) != squares.pixel(9, 1 + (shown == swatch)),
                 qPrintable(shown->objectName()));
    }
    QCOMPARE(swatch->accessibleDescription(), QStringLiteral("The strip's background: transparent"));
    CommandAction(kMenuUndo)->trigger();
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(0, 128, 0));
    QVERIFY(swatch->palette().brush(QPalette::Window).textureImage().isNull());
    QCOMPARE(swatch->accessibleDescription(), QStringLiteral("The strip's background: #008000"));
}

// A picture with transparent, half-transparent and opaque thirds, loaded as the window loads it:
// its zone shows it over the green background (the transparent third exactly the background, the
// half-transparent one the strip's blend, the opaque one the picture), over squares while the
// background is transparent, and follows a new background without loading it again.
void TestLooksWindow::thumbnailsShowTheBackgroundThroughTheirAlpha()
{
    QImage picture(120, 80, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            // The hidden colour of the transparent third is one a wrong blend would show.
            picture.setPixel(x, y, x < 40 ? qRgba(255, 0, 255, 0) : x < 80 ? qRgba(255, 0, 0, 128) : qRgb(0, 0, 255));
    }
    const QString file = WritePicture(m_dir.path(), QStringLiteral("thirds.png"), picture);
    SetBackground(QColor(0, 255, 0));
    LoadFilesIntoZones(MainDocument(), {{1, file}}, QStringLiteral("Load"));
    QVERIFY(WaitForZoneLoads());
    const QImage thumbnail = ZoneRecord(1).thumbnail;
    QVERIFY(thumbnail.hasAlphaChannel());

    const auto shownAt = [](double across) {
        const QImage shown = ZoneGadget(1)->image();
        return shown.pixel(int(shown.width() * across), shown.height() / 2);
    };
    // Source over, rounded to nearest: 255 x 128 / 255 of red, 255 x 127 / 255 of green.
    QCOMPARE(Rgb(shownAt(1.0 / 6)), Rgb(qRgb(0, 255, 0)));
    QVERIFY2(Near(shownAt(0.5), qRgb(128, 127, 0), 1), qPrintable(Rgb(shownAt(0.5))));
    QVERIFY2(Near(shownAt(5.0 / 6), qRgb(0, 0, 255), 1), qPrintable(Rgb(shownAt(5.0 / 6))));
    QCOMPARE(ZoneGadget(1)->image().size(), thumbnail.size());

    SetSettings([](StripSettings& s) { s.background = kNoBackground; });
    const QRgb square = shownAt(1.0 / 6);
    QVERIFY2(square == qRgb(255, 255, 255) || square == qRgb(204, 204, 204), qPrintable(Rgb(square)));

    SetBackground(QColor(0, 0, 128));
    QCOMPARE(Rgb(shownAt(1.0 / 6)), Rgb(qRgb(0, 0, 128)));
    QVERIFY2(Near(shownAt(0.5), qRgb(128, 0, 64), 1), qPrintable(Rgb(shownAt(0.5))));
    QCOMPARE(ZoneRecord(1).thumbnail.cacheKey(), thumbnail.cacheKey());  // not loaded again
}

// While the background is transparent the dialog offers only the types that keep alpha, a typed
// .jpg is not taken for JPEG, and the PNG written keeps the transparent margin.
void TestLooksWindow::transparentStripSavesOnlyWithAlpha()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    SetSettings([](StripSettings& s) { s.background = kNoBackground; });
    SeenSaveDialog seen;
    {
        ModalAnswers script({SaveAs(out(QStringLiteral("logo.jpg")), {}, &seen)});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
    }
    QCOMPARE(seen.types, (QStringList{QStringLiteral("Fichier PNG"), QStringLiteral("Fichier WEBP"),
                                      QStringLiteral("Fichier WEBP lossless"), QStringLiteral("Fichier PDF")}));
    QCOMPARE(seen.selectedType, QStringLiteral("Fichier PNG"));
    QVERIFY(!QFile::exists(out(QStringLiteral("logo.jpg"))));
    const QImage saved(out(QStringLiteral("logo.jpg.png")));
    QVERIFY(saved.hasAlphaChannel());
    QCOMPARE(qAlpha(saved.pixel(0, 0)), 0);
    QCOMPARE(saved.pixel(30, 20), qRgb(255, 0, 0));

    // With a colour again, every type is back.
    SetBackground(QColor(Qt::white));
    int offered = 0;
    {
        ModalAnswers script({[&offered](QWidget* dialog) {
            offered = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->count();
            CancelDialog()(dialog);
        }});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
    }
    QCOMPARE(offered, 6);
}

// The quality field reaches the JPEG encoder (quality 30 writes a smaller file than 90), shows only
// for the lossy types, and is remembered for the next save of the run.
void TestLooksWindow::qualityReachesTheEncoder()
{
    FillZones({WritePicture(m_dir.path(), QStringLiteral("photo.png"), PhotoLikePicture(QSize(400, 300), 1))});
    for (int quality : {30, 90}) {
        ModalAnswers script({SaveWithOptions(out(QStringLiteral("q%1.jpg").arg(quality)), QStringLiteral("Fichier JPG"), quality)});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
    }
    const qint64 low = QFileInfo(out(QStringLiteral("q30.jpg"))).size();
    const qint64 high = QFileInfo(out(QStringLiteral("q90.jpg"))).size();
    QVERIFY2(low > 0 && low * 2 < high, qPrintable(QStringLiteral("%1 and %2 bytes").arg(low).arg(high)));

    bool shownForPng = true;
    bool shownForJpeg = false;
    int remembered = -1;
    {
        ModalAnswers script({[&](QWidget* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* spin = dialog->findChild<QSpinBox*>(QStringLiteral("SaveQuality"));
            QVERIFY(types && spin);
            remembered = spin->value();
            types->setCurrentIndex(types->findText(QStringLiteral("Fichier PNG")));
            shownForPng = spin->isVisibleTo(dialog);
            types->setCurrentIndex(types->findText(QStringLiteral("Fichier WEBP")));
            shownForJpeg = spin->isVisibleTo(dialog);
            CancelDialog()(dialog);
        }});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
    }
    QCOMPARE(remembered, 90);
    QVERIFY(!shownForPng);
    QVERIFY(shownForJpeg);
}

// "Limit size to ... MB": the file is within the limit, and the status says what it took.
void TestLooksWindow::sizeLimitIsKeptAndReported()
{
    FillZones({WritePicture(m_dir.path(), QStringLiteral("photo.png"), PhotoLikePicture(QSize(800, 600), 2))});
    const QString target = out(QStringLiteral("limited.jpg"));
    {
        ModalAnswers script({SaveWithOptions(target, QStringLiteral("Fichier JPG"), 95, 0.02)});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
    }
    const qint64 bytes = QFileInfo(target).size();
    QVERIFY2(bytes > 0 && bytes <= 20000, qPrintable(QString::number(bytes)));
    const QString status = StatusText(0);
    QVERIFY2(status.contains(QStringLiteral("Within 20000 bytes: %1 bytes at quality ").arg(bytes)), qPrintable(status));
    QVERIFY2(status.contains(QStringLiteral("scale ")), qPrintable(status));

    // Off again: the next save is not limited.
    {
        ModalAnswers script({SaveWithOptions(out(QStringLiteral("free.jpg")), QStringLiteral("Fichier JPG"), 95)});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
    }
    QVERIFY(QFileInfo(out(QStringLiteral("free.jpg"))).size() > 20000);
    QVERIFY(!StatusText(0).contains(QStringLiteral("Within")));
}

// "Fichier PDF" writes one well-formed file, its page one image of the strip's pixels with its
// alpha as a soft mask while the background is transparent.
void TestLooksWindow::pdfFromTheWindow()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    SetSettings([](StripSettings& s) { s.background = kNoBackground; });
    const QString target = out(QStringLiteral("album.pdf"));
    {
        ModalAnswers script({SaveWithOptions(out(QStringLiteral("album")), QStringLiteral("Fichier PDF"), 50)});
        CommandAction(kMenuSaveImage)->trigger();
        WaitForJob();
        QVERIFY(script.done());
        QCOMPARE(script.unexpected(), 0);
    }
    const QByteArray bytes = FileBytes(target);
    QVERIFY2(bytes.startsWith("%PDF-") && bytes.endsWith("%%EOF\n"), bytes.left(16).constData());
    QVERIFY(bytes.contains("/DCTDecode") && bytes.contains("/SMask"));
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        QSKIP("qpdf is not installed: only our own look at the file");
    const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), target});
    QVERIFY2(check.exitCode == 0, qPrintable(check.out));
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        return;
    // The header lines, then the image and its soft mask, each 60 x 40.
    const QStringList rows = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), target})
                                 .out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                 .mid(2);
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].simplified().startsWith(QStringLiteral("1 0 image 60 40 rgb")), qPrintable(rows[0]));
    QVERIFY2(rows[1].simplified().startsWith(QStringLiteral("1 1 smask 60 40 gray")), qPrintable(rows[1]));
}

// Copy Image of a transparent strip: the image and its PNG bytes both keep the alpha.
void TestLooksWindow::copyImageKeepsTheAlpha()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    SetSettings([](StripSettings& s) { s.background = kNoBackground; });
    CommandAction(kMenuCopyImage)->trigger();
    WaitForJob();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasImage());
    QVERIFY(copied->hasFormat(QStringLiteral("image/png")));
    const QByteArray png = copied->data(QStringLiteral("image/png"));
    QVERIFY(png.startsWith("\x89PNG\r\n"));
    for (const QImage& image : {QImage::fromData(png, "PNG"), qvariant_cast<QImage>(copied->imageData())}) {
        QCOMPARE(image.size(), QSize(60, 40));
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(image.pixel(30, 20), qRgb(255, 0, 0));
    }
}

// The preview draws a transparent strip over squares: the margin is neither black nor the window's
// grey, and the pictures show as they are.
void TestLooksWindow::previewShowsTransparencyOverSquares()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    SetSettings([](StripSettings& s) { s.background = kNoBackground; });
    CommandAction(kMenuPreview)->trigger();
    WaitForJob();
    QVERIFY(ThePreviewWindow());
    QCOMPARE(qAlpha(PreviewStrip().pixel(0, 0)), 0);
    QWidget* view = FindGadget(kGadgetPreviewImage);
    QVERIFY(view);
    QCOMPARE(view->size(), QSize(60, 40));  // at 100 %
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(shown.pixel(1, 1) == qRgb(255, 255, 255) && shown.pixel(9, 1) == qRgb(204, 204, 204),
             qPrintable(Rgb(shown.pixel(1, 1)) + Rgb(shown.pixel(9, 1))));
    QCOMPARE(shown.pixel(30, 20), qRgb(255, 0, 0));
}

QTEST_MAIN(TestLooksWindow)
#include "test_looks_window.moc"
