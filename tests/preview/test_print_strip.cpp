// Printing the strip: the page's orientation and the strip's place on it, and "Print..." and the
// toolbar's Print through the system's print dialog, printing to a PDF file (no printer needed).
#include "support/job_results.h"
#include "preview_support.h"

#include "preview/compose_strip.h"
#include "pipeline/canvas_sizes.h"
#include "preview/print_fit.h"
#include "preview/print_strip.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolButton>
#include <QTransform>

namespace {

// What a PDF file says of itself, read from its objects: enough to tell how many pages it has,
// their size, and where its pictures are drawn. Content streams are read when they are plain or
// deflated (FlateDecode), which is what Qt writes.
struct PdfFacts {
    int pages = 0;
    QSizeF mediaBox;             // points, of the last page
    QList<QSize> images;         // the pixel sizes of the pictures it holds
    QList<QRectF> imagePlaces;   // where each picture is drawn, in points from the page's lower left
};

QByteArray Inflated(const QByteArray& deflated)
{
    // qUncompress takes zlib's stream after its expected size, big-endian; a size too large only
    // costs a larger buffer.
    QByteArray sized(4, '\0');
    const quint32 guess = quint32(deflated.size()) * 50 + 1024;
    for (int i = 0; i < 4; ++i)
        sized[i] = char((guess >> (24 - 8 * i)) & 0xff);
    return qUncompress(sized + deflated);
}

PdfFacts ReadPdf(const QString& path)
{
    PdfFacts facts;
    const QByteArray bytes = FileBytes(path);
    const QString text = QString::fromLatin1(bytes);
    facts.pages = int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"))));
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    for (auto match = box.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        facts.mediaBox = QSizeF(m.captured(3).toDouble() - m.captured(1).toDouble(),
                                m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    // Every object's dictionary and, when it has one, its stream.
    const QRegularExpression object(QStringLiteral("\\d+\\s+\\d+\\s+obj\\s*<<(.*?)>>\\s*(stream\\r?\\n)?"),
                                    QRegularExpression::DotMatchesEverythingOption);
    for (auto match = object.globalMatch(text); match.hasNext();) {
        const auto m = match.next();
        const QString dictionary = m.captured(1);
        if (dictionary.contains(QRegularExpression(QStringLiteral("/Subtype\\s*/Image")))) {
            const auto width = QRegularExpression(QStringLiteral("/Width\\s+(\\d+)")).match(dictionary);
            const auto height = QRegularExpression(QStringLiteral("/Height\\s+(\\d+)")).match(dictionary);
            facts.images << QSize(width.captured(1).toInt(), height.captured(1).toInt());
            continue;
        }
        if (m.captured(2).isEmpty())
            continue;
        // The length is given in the dictionary or, as Qt writes it, in an object of its own.
        const auto direct = QRegularExpression(QStringLiteral("/Length\\s+(\\d+)(?![\\d\\s]*R)")).match(dictionary);
        const auto indirect = QRegularExpression(QStringLiteral("/Length\\s+(\\d+)\\s+0\\s+R")).match(dictionary);
        int streamLength = -1;
        if (direct.hasMatch()) {
            streamLength = direct.captured(1).toInt();
        } else if (indirect.hasMatch()) {
            const auto value = QRegularExpression(QStringLiteral("(?<!\\d)%1\\s+0\\s+obj\\s*(\\d+)\\s*endobj")
                                                      .arg(indirect.captured(1)))
                                   .match(text);
            if (value.hasMatch())
                streamLength = value.captured(1).toInt();
        }
        if (streamLength < 0)
            continue;
        QByteArray stream = bytes.mid(m.capturedEnd(2), streamLength);
        if (dictionary.contains(QStringLiteral("/FlateDecode")))
            stream = Inflated(stream);
        // A picture is drawn as its unit square through the current transformation, which "cm"
        // changes and "q" and "Q" keep and restore.
        QTransform current;
        QList<QTransform> kept;
        QList<double> operands;
        for (const QByteArray& token : stream.simplified().split(' ')) {
            bool number = false;
            const double value = token.toDouble(&number);
            if (number) {
                operands << value;
                continue;
            }
            if (token == "cm" && operands.size() >= 6) {
                const qsizetype at = operands.size() - 6;
                current = QTransform(operands[at], operands[at + 1], operands[at + 2], operands[at + 3],
                                     operands[at + 4], operands[at + 5]) * current;
            } else if (token == "q") {
                kept << current;
            } else if (token == "Q" && !kept.isEmpty()) {
                current = kept.takeLast();
            } else if (token == "Do") {
                facts.imagePlaces << current.mapRect(QRectF(0, 0, 1, 1));
            }
            operands.clear();
        }
    }
    return facts;
}

// Answers the print dialog as a user printing to a file: the file's name typed into the dialog's
// field ("Print to File (PDF)" is the one destination where there is no printer), then Print.
ModalAnswers::Answer PrintToFile(const QString& path)
{
    return AnswerAs<QPrintDialog>([path](QPrintDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(printers && fileName && buttons);
        const int toFile = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
        QVERIFY(toFile >= 0);
        printers->setCurrentIndex(toFile);
        fileName->setText(path);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

}  // namespace

class TestPrintStrip : public ProgramTest {
    Q_OBJECT

private slots:
    void pageOrientationFollowsTheStripsShape_data()
    {
        QTest::addColumn<QSize>("strip");
        QTest::addColumn<int>("orientation");
        QTest::newRow("wide") << QSize(3000, 400) << int(QPageLayout::Landscape);
        QTest::newRow("tall") << QSize(400, 3000) << int(QPageLayout::Portrait);
        QTest::newRow("square") << QSize(500, 500) << int(QPageLayout::Portrait);
        QTest::newRow("a pixel wider") << QSize(501, 500) << int(QPageLayout::Landscape);
    }

    void pageOrientationFollowsTheStripsShape()
    {
        QFETCH(QSize, strip);
        QFETCH(int, orientation);
        QCOMPARE(int(PageOrientationFor(strip)), orientation);
    }

    void fitOnPageKeepsTheShapeCentred_data()
    {
        QTest::addColumn<QSize>("strip");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<QRect>("place");
        QTest::newRow("wide strip, full width") << QSize(1000, 100) << QRect(0, 0, 500, 400) << QRect(0, 175, 500, 50);
        QTest::newRow("tall strip, full height") << QSize(100, 1000) << QRect(0, 0, 400, 500) << QRect(175, 0, 50, 500);
        QTest::newRow("small strip is enlarged") << QSize(10, 5) << QRect(0, 0, 400, 400) << QRect(0, 100, 400, 200);
        QTest::newRow("same shape fills the page") << QSize(300, 200) << QRect(0, 0, 600, 400) << QRect(0, 0, 600, 400);
        QTest::newRow("page with an offset") << QSize(100, 100) << QRect(50, 20, 200, 100) << QRect(100, 20, 100, 100);
        QTest::newRow("rounding stays inside") << QSize(3, 1) << QRect(0, 0, 100, 100) << QRect(0, 33, 100, 33);
        QTest::newRow("a strip of 1 pixel across") << QSize(100000, 1) << QRect(0, 0, 1000, 700) << QRect(0, 349, 1000, 1);
        QTest::newRow("empty strip") << QSize(0, 10) << QRect(0, 0, 100, 100) << QRect();
        QTest::newRow("empty page") << QSize(10, 10) << QRect() << QRect();
    }

    void fitOnPageKeepsTheShapeCentred()
    {
        QFETCH(QSize, strip);
        QFETCH(QRect, page);
        QFETCH(QRect, place);
        QCOMPARE(FitOnPage(strip, page), place);
    }

    // The page takes the strip's shape, whatever made it: a landscape strip on a landscape page by
    // Ctrl+P, a portrait one on a portrait page by the toolbar's Print, and one tall picture in a
    // landscape strip on a portrait page. One page holds the strip, as large as the page holds it,
    // centred.
    void printsTheStripOnOnePageToAPdfFile_data()
    {
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<QList<QSize>>("pictures");
        QTest::addColumn<bool>("byToolbar");
        const QList<QSize> three = {QSize(200, 150), QSize(120, 150), QSize(180, 150)};
        QTest::newRow("landscape, Ctrl+P") << false << three << false;
        QTest::newRow("portrait, toolbar") << true << three << true;
        QTest::newRow("one tall picture") << false << QList<QSize>{QSize(100, 400)} << false;
    }

    void printsTheStripOnOnePageToAPdfFile()
    {
        QFETCH(bool, portrait);
        QFETCH(QList<QSize>, pictures);
        QFETCH(bool, byToolbar);
        const QColor colours[] = {Qt::red, Qt::blue, Qt::green};
        QStringList files;
        for (int i = 0; i < pictures.size(); ++i)
            files << WriteSolidPicture(m_dir.path(), QStringLiteral("%1-%2.png").arg(QTest::currentDataTag()).arg(i),
                                       pictures[i], colours[i % 3]);
        FillZones(files);
        if (portrait)
            SetChecked(kGadgetPortrait, true);
        const ComposedStrip expected = ComposeAndWait(MainDocument().state());
        QVERIFY(expected.ok());
        const QSize strip = expected.image->size();
        const bool tall = strip.height() > strip.width();

        const QString pdf = m_dir.filePath(QStringLiteral("strip-%1.pdf").arg(QTest::currentDataTag()));
        ModalAnswers answers({PrintToFile(pdf)});
        if (byToolbar)
            QTest::mouseClick(CommandButton(kToolPrint), Qt::LeftButton);
        else
            QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
        WaitForJob();
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.unexpected(), 0);
        QCOMPARE(StatusText(0), QStringLiteral("Strip printed to the file ") + QDir::toNativeSeparators(pdf));

        const PdfFacts facts = ReadPdf(pdf);
        QCOMPARE(facts.pages, 1);
        QCOMPARE(facts.mediaBox.height() > facts.mediaBox.width(), tall);
        QCOMPARE(facts.images.size(), 1);
        QCOMPARE(facts.imagePlaces.size(), 1);
        const QRectF place = facts.imagePlaces.first();
        // The strip's shape, at most its own pixels.
        QVERIFY(facts.images.first().width() <= strip.width());
        QVERIFY(qAbs(double(facts.images.first().width()) / facts.images.first().height() -
                     double(strip.width()) / strip.height()) < 0.02);
        QVERIFY(qAbs(place.width() / place.height() - double(strip.width()) / strip.height()) < 0.01);
        // Centred on the page, and as large as the page holds it but for the page's margins.
        QVERIFY(qAbs(place.left() - (facts.mediaBox.width() - place.right())) < 1);
        QVERIFY(qAbs(place.top() - (facts.mediaBox.height() - place.bottom())) < 1);
        const double fill = std::max(place.width() / facts.mediaBox.width(), place.height() / facts.mediaBox.height());
        QVERIFY2(fill > 0.95, qPrintable(QString::number(fill)));
    }

    // A canvas of a paper size is printed on that paper, turned to the canvas's shape; any other
    // canvas on the printer's own paper.
    void paperForTheCanvas_data()
    {
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<int>("paper");  // -1: none
        QTest::newRow("a4") << "a4" << int(QPageSize::A4);
        QTest::newRow("a4 landscape at 150 dpi") << "a4-landscape@150" << int(QPageSize::A4);
        QTest::newRow("letter at 72 dpi") << "letter@72" << int(QPageSize::Letter);
        QTest::newRow("letter landscape") << "letter-landscape" << int(QPageSize::Letter);
        QTest::newRow("a4's pixels without a resolution") << "2480x3508" << -1;
        QTest::newRow("a screen size") << "4:5" << -1;
        QTest::newRow("custom") << "1000x700@300" << -1;
    }

    void paperForTheCanvas()
    {
        QFETCH(QString, canvas);
        QFETCH(int, paper);
        const std::optional<QPageSize::PageSizeId> chosen = PaperFor(*ParseCanvasSize(canvas));
        QCOMPARE(chosen ? int(*chosen) : -1, paper);
    }

    void printsAPaperCanvasOnItsPaper_data()
    {
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<QSizeF>("points");  // the page
        QTest::newRow("a4") << "a4@20" << QSizeF(595.3, 841.9);
        QTest::newRow("letter landscape") << "letter-landscape@20" << QSizeF(792, 612);
    }

    void printsAPaperCanvasOnItsPaper()
    {
        QFETCH(QString, canvas);
        QFETCH(QSizeF, points);
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 30), Qt::red)});
        DocumentState state = MainDocument().state();
        state.settings.canvas = *ParseCanvasSize(canvas);
        MainDocument().Apply(QStringLiteral("Canvas"), state);
        const QString pdf = m_dir.filePath(QStringLiteral("paper-%1.pdf").arg(QTest::currentDataTag()));
        ModalAnswers answers({PrintToFile(pdf)});
        QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
        WaitForJob();
        QCOMPARE(answers.unexpected(), 0);
        const PdfFacts facts = ReadPdf(pdf);
        QCOMPARE(facts.pages, 1);
        QVERIFY2(qAbs(facts.mediaBox.width() - points.width()) < 1 && qAbs(facts.mediaBox.height() - points.height()) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(facts.mediaBox.width()).arg(facts.mediaBox.height())));
    }

    void cancelInThePrintDialogPrintsNothing()
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(20, 10), Qt::red)});
        ModalAnswers answers({RejectDialog()});
        QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
        WaitForJob();
        QCOMPARE(answers.answered(), 1);
        QCOMPARE(answers.seen().at(0).type, QStringLiteral("QPrintDialog"));
        QCOMPARE(answers.unexpected(), 0);
        QVERIFY(!StatusText(0).startsWith(QStringLiteral("Strip printed")));
    }

    void anEmptyStripSaysSoWithoutADialog()
    {
        ModalAnswers answers({ClickInMessageBox(QMessageBox::Ok)});
        QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(answers.seen().size(), size_t(1));
        QCOMPARE(answers.seen()[0].type, QStringLiteral("QMessageBox"));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.seen()[0].text,
                 QStringLiteral("Can't print the strip\r\n\r\nThere is nothing to print: drop pictures into the zones first."));
    }

    // A strip over the size limit: declining the offer to scale it down ends quietly, with no print
    // dialog; a strip no scale can fit (its margins alone are too wide) says why.
    void aStripTooLargeIsOfferedOrRefusedWithItsReason()
    {
        const QString wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(30000, 2), Qt::red);
        FillZones({wide, wide, wide});
        {
            ModalAnswers declined({ClickInMessageBox(QMessageBox::No)});
            QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
            WaitForJob();
            QCOMPARE(declined.seen().size(), size_t(1));
            QVERIFY(declined.seen()[0].text.startsWith(QStringLiteral("The strip would be 90040 x 22 pixels")));
            QCOMPARE(declined.unexpected(), 0);
        }

        DocumentState after = MainDocument().state();
        const QString small = WriteSolidPicture(m_dir.path(), QStringLiteral("small.png"), QSize(4, 4), Qt::red);
        for (int zone = 1; zone <= ZoneCount; ++zone)
            after.zone(zone).file = small;
        after.settings.margin = 3000;
        MainDocument().Apply(QStringLiteral("Margin"), after);
        ModalAnswers refused({ClickInMessageBox(QMessageBox::Ok)});
        QTest::keyClick(ActiveMainWindow(), Qt::Key_P, Qt::ControlModifier);
        WaitForJob();
        QCOMPARE(refused.seen().size(), size_t(1));
        QCOMPARE(refused.seen()[0].icon, QMessageBox::Warning);
        QVERIFY2(refused.seen()[0].text.startsWith(QStringLiteral("Can't create Preview Image\r\n\r\nThe strip would be ")),
                 qPrintable(refused.seen()[0].text));
        QCOMPARE(refused.unexpected(), 0);
    }

    void aFileThatCannotBeWrittenSaysWhich()
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString path = m_dir.filePath(QStringLiteral("no such folder/strip.pdf"));
        printer.setOutputFileName(path);
        QImage strip(40, 20, QImage::Format_RGB32);
        strip.fill(Qt::red);
        QCOMPARE(PrintOnPage(strip, printer),
                 QStringLiteral("the file ") + QDir::toNativeSeparators(path) + QStringLiteral(" can't be written"));
        QVERIFY(!QFile::exists(path));

        const QString written = m_dir.filePath(QStringLiteral("strip.pdf"));
        printer.setOutputFileName(written);
        QCOMPARE(PrintOnPage(strip, printer), QString());
        QCOMPARE(ReadPdf(written).pages, 1);
    }
};

QTEST_MAIN(TestPrintStrip)
#include "test_print_strip.moc"
