// The preview window: the Preview command opening and closing it, its gadgets and sizes, the strip
// scaled to fit, the resize rule, Close and the close box, Save from it, and the margin question.
#include "preview_support.h"

#include "pipeline/margin_text.h"
#include "preview/preview_fit.h"
#include "preview/preview_window.h"
#include "ui/font_set.h"
#include "ui/image_gadget.h"
#include "ui/margin_box.h"

#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace {

const QColor kRed(255, 0, 0);

QWidget* Preview()
{
    return Window(kPreviewWindow);
}

ImageGadget* View()
{
    return GadgetAs<ImageGadget>(kGadgetPreviewImage);
}

QSize AreaInnerSize()
{
    auto* area = GadgetAs<QScrollArea>(kGadgetPreviewArea);
    return area && area->widget() ? area->widget()->size() : QSize();
}

void PressCtrlW()
{
    QTest::keyClick(ActiveMainWindow(), Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestPreviewWindow : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        UseHome(m_home);
    }
    // ProgramTest's init starts the program; this cleanup also checks the preview closed with it.
    void cleanup()
    {
        StopProgram();
        QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    }

    void scaleFactorRule_data();
    void scaleFactorRule();
    void layoutRule_data();
    void layoutRule();
    void previewCommandOpensAndCloses_data();
    void previewCommandOpensAndCloses();
    void windowGadgets();
    void wideAndTallWindows_data();
    void wideAndTallWindows();
    void resizingMovesTheGadgetsOnly();
    void closeAndTheCloseBoxReleaseTheStrip_data();
    void closeAndTheCloseBoxReleaseTheStrip();
    void saveFromThePreviewKeepsTheWindow();
    void failedCompositionSaysWhyAndOpensNoWindow_data();
    void failedCompositionSaysWhyAndOpensNoWindow();
    void marginQuestionForCaptions_data();
    void marginQuestionForCaptions();

private:
    QTemporaryDir m_home;
};

void TestPreviewWindow::scaleFactorRule_data()
{
    QTest::addColumn<QSize>("strip");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("shown");
    const QSize wide(820, 290);
    const QSize tall(320, 790);
    QTest::newRow("small strip") << QSize(10, 20) << wide << 1 << QSize(10, 20);
    QTest::newRow("exactly the view") << QSize(820, 290) << wide << 1 << QSize(820, 290);
    QTest::newRow("one pixel too wide") << QSize(821, 100) << wide << 2 << QSize(410, 50);
    QTest::newRow("one pixel too high") << QSize(100, 291) << wide << 2 << QSize(50, 145);
    QTest::newRow("halves fit") << QSize(1641, 581) << wide << 2 << QSize(820, 290);
    QTest::newRow("halves one pixel over") << QSize(1642, 100) << wide << 3 << QSize(547, 33);
    QTest::newRow("photos in the tall view") << QSize(4000, 3000) << tall << 13 << QSize(307, 230);
    QTest::newRow("tall strip, tall view") << QSize(220, 1020) << tall << 2 << QSize(110, 510);
    QTest::newRow("thin line keeps a pixel") << QSize(65500, 10) << wide << 80 << QSize(818, 1);
}

void TestPreviewWindow::scaleFactorRule()
{
    QFETCH(QSize, strip);
    QFETCH(QSize, view);
    QFETCH(int, factor);
    QFETCH(QSize, shown);
    QCOMPARE(PreviewScaleFactor(strip, view), factor);
    QCOMPARE(ScaledPreviewSize(strip, factor), shown);
}

void TestPreviewWindow::layoutRule_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("view");
    QTest::newRow("wide") << QSize(850, 350) << QSize(840, 310) << QSize(820, 290);
    QTest::newRow("tall") << QSize(350, 850) << QSize(340, 810) << QSize(320, 790);
    QTest::newRow("600 x 400") << QSize(600, 400) << QSize(590, 360) << QSize(570, 340);
}

void TestPreviewWindow::layoutRule()
{
    QFETCH(QSize, window);
    QFETCH(QSize, area);
    QFETCH(QSize, view);
    QCOMPARE(PreviewAreaSize(window), area);
    QCOMPARE(PreviewViewSize(window), view);
}

void TestPreviewWindow::previewCommandOpensAndCloses_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("Ctrl+W") << "key";
    QTest::newRow("menu") << "menu";
    QTest::newRow("toolbar") << "toolbar";
}

void TestPreviewWindow::previewCommandOpensAndCloses()
{
    QFETCH(QString, source);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    auto command = [&] {
        if (source == QLatin1String("key"))
            PressCtrlW();
        else if (source == QLatin1String("menu"))
            MenuItem(kMenuPreview)->trigger();
        else
            QTest::mouseClick(ToolbarButton(kToolPreview), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    command();
    QWidget* first = Preview();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QCOMPARE(PreviewStrip().size(), QSize(60, 40));
    QCOMPARE(StatusText(0), QStringLiteral("Full image size: 60 x 40"));

    // Again: closes the window, which lets its strip go, without composing anything.
    SetStatusText(0, QStringLiteral("before"));
    command();
    QVERIFY(!Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    QVERIFY(PreviewStrip().isNull());
    QCOMPARE(StatusText(0), QStringLiteral("before"));

    // And again: a new window.
    command();
    QVERIFY(Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 1);
    QCOMPARE(PreviewStrip().size(), QSize(60, 40));
}

void TestPreviewWindow::windowGadgets()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Pictanza - Preview"));
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(window->minimumSize() != window->maximumSize());  // it has a sizing border

    auto* save = GadgetAs<QPushButton>(kGadgetPreviewSave);
    auto* close = GadgetAs<QPushButton>(kGadgetPreviewClose);
    auto* adjust = GadgetAs<QCheckBox>(kGadgetPreviewAdjust);
    QVERIFY(save && close && adjust);
    QCOMPARE(save->geometry(), QRect(5, 5, 80, 25));
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QCOMPARE(save->toolTip(), QStringLiteral("Save Image as File"));
    QCOMPARE(close->geometry(), QRect(90, 5, 80, 25));
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->toolTip(), QStringLiteral("Close Preview Window"));
    QCOMPARE(adjust->geometry(), QRect(180, 5, 120, 25));
    QCOMPARE(adjust->text(), QStringLiteral("Adjust to window"));
    QCOMPARE(save->font(), Font(FontName::Ui));
    QCOMPARE(View()->toolTip(), QStringLiteral("Drop a file above each blue zone"));

    // "Adjust to window" stays checked: the user cannot change it.
    QVERIFY(adjust->isChecked());
    QVERIFY(!adjust->isEnabled());
    QTest::mouseClick(adjust, Qt::LeftButton, {}, QPoint(5, 12));
    QVERIFY(adjust->isChecked());
    QCOMPARE(View()->image().size(), QSize(60, 40));

    // Nothing in the window takes a drop, the image view whatever its tooltip says.
    for (QWidget* widget = View(); widget; widget = widget->parentWidget()) {
        QVERIFY2(!widget->acceptDrops(), widget->metaObject()->className());
        if (widget == window)
            break;
    }
}

void TestPreviewWindow::wideAndTallWindows_data()
{
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QRect>("view");
    // The wide window keeps its size, so the view keeps the picture's size; the tall one gets its
    // size change at once, and the view follows it.
    QTest::newRow("landscape, small") << false << QSize(40, 20) << QSize(850, 350)
                                      << QRect(5, 35, 840, 310) << QSize(60, 40) << QRect(0, 0, 60, 40);
    QTest::newRow("landscape, halved") << false << QSize(1000, 200) << QSize(850, 350)
                                       << QRect(5, 35, 840, 310) << QSize(510, 110) << QRect(0, 0, 510, 110);
    QTest::newRow("portrait, halved") << true << QSize(200, 1000) << QSize(350, 850)
                                      << QRect(5, 35, 340, 810) << QSize(110, 510) << QRect(0, 0, 320, 790);
}

void TestPreviewWindow::wideAndTallWindows()
{
    QFETCH(bool, portrait);
    QFETCH(QSize, picture);
    QFETCH(QSize, windowSize);
    QFETCH(QRect, area);
    QFETCH(QSize, shown);
    QFETCH(QRect, view);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), picture, kRed)});
    SetChecked(kGadgetPortrait, portrait);
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    QCOMPARE(window->size(), windowSize);
    QCOMPARE(window->pos(), QPoint(10, 10));
    QCOMPARE(Gadget(kGadgetPreviewArea)->geometry(), area);
    QCOMPARE(View()->geometry(), view);
    QCOMPARE(View()->image().size(), shown);
    QCOMPARE(AreaInnerSize(), shown);
    // A scaled copy of the strip: the picture inside, the white margin at the corner.
    QCOMPARE(QColor(View()->image().pixel(shown.width() / 2, shown.height() / 2)), kRed);
    QCOMPARE(QColor(View()->image().pixel(0, 0)), QColor(Qt::white));
    // The whole of it is in sight.
    QVERIFY(View()->width() >= shown.width() && View()->height() >= shown.height());
}

void TestPreviewWindow::resizingMovesTheGadgetsOnly()
{
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(1000, 200), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    const QImage shown = View()->image();
    QCOMPARE(shown.size(), QSize(510, 110));

    window->resize(600, 400);
    QCOMPARE(Gadget(kGadgetPreviewArea)->geometry(), QRect(5, 35, 590, 360));
    QCOMPARE(View()->geometry(), QRect(0, 0, 570, 340));
    QCOMPARE(View()->image(), shown);
    QCOMPARE(AreaInnerSize(), QSize(510, 110));

    window->resize(300, 100);
    QCOMPARE(Gadget(kGadgetPreviewArea)->geometry(), QRect(5, 35, 290, 60));
    QCOMPARE(View()->geometry(), QRect(0, 0, 270, 40));
    QCOMPARE(AreaInnerSize(), QSize(510, 110));
}

void TestPreviewWindow::closeAndTheCloseBoxReleaseTheStrip_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close") << false;
    QTest::newRow("close box") << true;
}

void TestPreviewWindow::closeAndTheCloseBoxReleaseTheStrip()
{
    QFETCH(bool, closeBox);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    QVERIFY(!PreviewStrip().isNull());
    if (closeBox)
        window->close();
    else
        QTest::mouseClick(Gadget(kGadgetPreviewClose), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!Preview());
    QCOMPARE(VisibleWindows(QStringLiteral("PreviewWindow")), 0);
    QVERIFY(PreviewStrip().isNull());
    QVERIFY(MainDocument().unsaved());
    QVERIFY(Window(kMainWindow));  // only the preview closes
}

void TestPreviewWindow::saveFromThePreviewKeepsTheWindow()
{
    RecordedOpener opener;
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(1000, 200), kRed)});
    PressCtrlW();
    QWidget* window = Preview();
    QVERIFY(window);
    const QImage shown = View()->image();

    const QString typed = m_dir.filePath(QStringLiteral("from-preview"));
    ModalAnswers script({SaveAs(typed)});
    QTest::mouseClick(Gadget(kGadgetPreviewSave), Qt::LeftButton);
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);

    const QString target = typed + QStringLiteral(".png");
    QCOMPARE(QImage(target).size(), QSize(1020, 220));
    QVERIFY(!MainDocument().unsaved());
    QCOMPARE(Preview(), window);  // the window stays, showing what it showed, its strip kept
    QCOMPARE(PreviewStrip().size(), QSize(1020, 220));
    QVERIFY(window->isVisible());
    QCOMPARE(View()->image(), shown);
    QCOMPARE(AreaInnerSize(), shown.size());
}

void TestPreviewWindow::failedCompositionSaysWhyAndOpensNoWindow_data()
{
    QTest::addColumn<bool>("tooLarge");  // else: nothing to compose
    QTest::newRow("no picture, no margin") << false;
    QTest::newRow("too large, the offer declined") << true;
}

// A strip that cannot be made says why, with its size and the limit; declining the offer to scale
// it down closes quietly. Neither opens an empty preview.
void TestPreviewWindow::failedCompositionSaysWhyAndOpensNoWindow()
{
    QFETCH(bool, tooLarge);
    ModalAnswers script({ClickInMessageBox(tooLarge ? QMessageBox::No : QMessageBox::Ok)});
    if (tooLarge) {
        const QString wide = WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(40000, 2), Qt::red);
        FillZones({wide, wide});
    } else {
        TypeMargin(0);
    }
    PressCtrlW();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);  // declined: no second box
    const ModalAnswers::Seen seen = script.seen().at(0);
    if (tooLarge) {
        QVERIFY2(seen.text.startsWith(QLatin1String("The strip would be 80030 x 22 pixels, and no side may be over 65500.")),
                 qPrintable(seen.text));
    } else {
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.text, QStringLiteral("Can't create Preview Image\r\n\r\n"
                                           "The strip would be 0 x 0 pixels, and a picture needs at least one pixel each way."));
    }
    QVERIFY(!Preview());
    QCOMPARE(StatusText(0), QStringLiteral("Can't create Preview Image"));
}

void TestPreviewWindow::marginQuestionForCaptions_data()
{
    QTest::addColumn<bool>("captions");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("finalMargin");
    QTest::newRow("captions, margin 10, Yes") << true << 10 << true << true << 20;
    QTest::newRow("captions, margin 10, No") << true << 10 << true << false << 10;
    QTest::newRow("captions, margin 19, Yes") << true << 19 << true << true << 20;
    QTest::newRow("captions, margin 20") << true << 20 << false << false << 20;
    QTest::newRow("no captions, margin 10") << false << 10 << false << false << 10;
}

void TestPreviewWindow::marginQuestionForCaptions()
{
    QFETCH(bool, captions);
    QFETCH(int, margin);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(int, finalMargin);
    FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)}, {QStringLiteral("Caption")});
    SetChecked(kGadgetCaptions, captions);
    TypeMargin(margin);

    std::vector<ModalAnswers::Answer> answers;
    if (asked)
        answers.push_back(ClickInMessageBox(yes ? QMessageBox::Yes : QMessageBox::No));
    ModalAnswers script(answers);
    PressCtrlW();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
    if (asked) {
        const ModalAnswers::Seen seen = script.seen().at(0);
        QCOMPARE(seen.title, QStringLiteral("Attention"));
        QCOMPARE(seen.text, QStringLiteral("To print caption text above image, Margins need to be set >= 20\r\n"
                                           "Set it now to 20 ?"));
        QCOMPARE(seen.icon, QMessageBox::Information);
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(MainDocument().settings().margin, finalMargin);
    QCOMPARE(ParseMarginText(GadgetAs<MarginBox>(kGadgetMarginBox)->text()), finalMargin);
    QCOMPARE(PreviewStrip().height(), 20 + 2 * finalMargin);
    QVERIFY(Preview());
}

QTEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
