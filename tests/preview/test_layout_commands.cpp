// The "&Image" menu's canvas, tile and layout commands, answered through their dialogs offscreen:
// each answer is one undo step, Cancel changes nothing, projects keep the choices, and what the
// window composes and saves is exactly the canvas.
#include "support/job_results.h"
#include "preview_support.h"

#include "base/events.h"
#include "imageio/decode.h"
#include "pipeline/canvas_sizes.h"
#include "pipeline/placed_layout.h"
#include "preview/compose_strip.h"
#include "preview/preview_window.h"

#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>

#include <functional>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Finds the submenu by its exact title, ampersands included. The result is null if no item has
// that title, and also if the item found opens no submenu.
QMenu* ImageSubmenu(const QString& title)
{
    auto* window = qobject_cast<QMainWindow*>(TheMainWindow());
    for (QAction* menu : window->menuBar()->actions()) {
        if (menu->text() != QLatin1String("&Image"))
            continue;
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == title)
                return item->menu();
        }
    }
    return nullptr;
}

// Separators are listed as "-", so a comparison with the result checks the grouping as well as the
// order. With checkedOnly the list holds just the ticked items, and comparing it with a single
// text also proves that nothing else is ticked.
QStringList Texts(const QMenu* menu, bool checkedOnly = false)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!checkedOnly || action->isChecked())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// What an answer sets in a dialog before OK: the combo box's item, spin boxes by name, check
// boxes, radio buttons and checkable groups by name.
struct DialogAnswer {
    QString canvasChoice;  // empty: as it is
    // Spin boxes by object name. Each must be enabled by the time it is set, so a case also has to
    // give the choice or check that enables it.
    std::vector<std::pair<QString, int>> numbers;
    std::vector<std::pair<QString, bool>> checks;
};

void SetUp(QWidget* dialog, const DialogAnswer& answer)
{
    if (!answer.canvasChoice.isEmpty()) {
        auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("canvasChoice"));
        QVERIFY(choice);
        const int index = choice->findText(answer.canvasChoice);
        QVERIFY2(index >= 0, qPrintable(answer.canvasChoice));
        choice->setCurrentIndex(index);
    }
    // The choice and the checks come before the numbers because they can enable number boxes:
    // canvasWidth, for one, is disabled until "Custom size" is chosen. A checkable group box is
    // not a button, so the name is looked up as a group first and as a button second.
    for (const auto& [name, checked] : answer.checks) {
        if (auto* group = dialog->findChild<QGroupBox*>(name))
            group->setChecked(checked);
        else if (auto* button = dialog->findChild<QAbstractButton*>(name))
            button->setChecked(checked);
        else
            QFAIL(qPrintable(QStringLiteral("no check named ") + name));
    }
    for (const auto& [name, value] : answer.numbers) {
        auto* box = dialog->findChild<QSpinBox*>(name);
        QVERIFY2(box && box->isEnabled(), qPrintable(name));
        box->setValue(value);
        // A spin box silently limits a value to its range. Reading it back turns a number the
        // dialog does not accept into a failure here instead of a puzzling result later.
        QCOMPARE(box->value(), value);
    }
}

QPushButton* OkButton(QWidget* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

ModalAnswers::Answer Answer(DialogAnswer answer)
{
    // The answer is captured by value because the lambda runs later, when the dialog is open and
    // the caller's DialogAnswer may be gone.
    return [answer](QWidget* dialog) {
        SetUp(dialog, answer);
        QPushButton* ok = OkButton(dialog);
        QVERIFY(ok && ok->isEnabled());
        ok->click();
    };
}

// Runs `command`, answering its dialogs in turn; every answer used, no other dialog.
void RunCommand(int command, std::vector<ModalAnswers::Answer> answers)
{
    // The script has to exist before the command is triggered, since the dialogs run inside
    // trigger(). An empty list of answers is a check too: any dialog that comes up then counts as
    // unexpected.
    ModalAnswers script(std::move(answers));
    CommandAction(command)->trigger();
    QVERIFY(script.done());
    QCOMPARE(script.unexpected(), 0);
}

struct CommandCase {
    const char* name;
    int command;
    // One entry for each dialog the command opens, in order. Empty means that it must open none.
    std::vector<DialogAnswer> answers;
    // Changes a copy of the settings from before the command, so a case names only what should
    // differ. Null means that nothing may differ.
    std::function<void(StripSettings&)> expected;  // the document's settings after the command
    // The undo text of the one step expected, or null if the command must leave the undo stack
    // alone.
    const char* step;
};

// Every command from the plain strip with no canvas: its answers, the settings it gives, its step.
const std::vector<CommandCase>& CommandCases()
{
    // Built once and kept, so the references returned stay valid and an index stored in a data row
    // still finds its case when the test runs. Paper sizes come from millimetres: A4 at 150 dpi is
    // 210 / 25.4 * 150 = 1240 by 297 / 25.4 * 150 = 1754, rounded.
    static const std::vector<CommandCase> cases = {
        {"canvas preset", kMenuCanvas, {{QStringLiteral("4:5")}},
         [](StripSettings& s) { s.canvas = {QSize(1080, 1350), 0}; }, "Canvas"},
        {"canvas paper at a resolution", kMenuCanvas, {{QStringLiteral("A4"), {{QStringLiteral("canvasDpi"), 150}}}},
         [](StripSettings& s) { s.canvas = {QSize(1240, 1754), 150}; }, "Canvas"},
        {"canvas custom", kMenuCanvas,
         {{QStringLiteral("Custom size"), {{QStringLiteral("canvasWidth"), 800}, {QStringLiteral("canvasHeight"), 600}}}},
         [](StripSettings& s) { s.canvas = {QSize(800, 600), 0}; }, "Canvas"},
        {"tiles filled", kMenuTileSize,
         {{{}, {{QStringLiteral("tileWidth"), 200}, {QStringLiteral("tileHeight"), 150}},
           {{QStringLiteral("tileCells"), true}, {QStringLiteral("tileFill"), true}}}},
         [](StripSettings& s) {
             // Both the size and the mode are expected to change here. The next case sets no
             // numbers and no fill, so it expects the 300 x 300 the dialog proposes and the mode
             // left as it was.
             s.tile = QSize(200, 150);
             s.tileMode = TileMode::Fill;
         },
         "Tile Size"},
        {"tiles fitted", kMenuTileSize, {{{}, {}, {{QStringLiteral("tileCells"), true}}}},
         [](StripSettings& s) { s.tile = QSize(300, 300); }, "Tile Size"},
        {"row or column", kMenuLayoutStrip, {}, nullptr, nullptr},  // the layout it is: no step
        // Justified rows without a canvas ask for the width they span.
        {"justified asks its width", kMenuLayoutJustified,
         {{{}, {{QStringLiteral("rowHeight"), 250}, {QStringLiteral("rowLength"), 3000}}}},
         [](StripSettings& s) {
             // The width typed into the dialog and the layout itself arrive in the same "Layout"
             // step, so a single Undo takes both back.
             s.layout = StripLayoutKind::Justified;
             s.rowHeight = 250;
             s.rowLength = 3000;
         },
         "Layout"},
        // Filling needs a canvas: the canvas dialog asks, on the first preset.
        {"fill asks its canvas", kMenuLayoutFill, {{}},
         [](StripSettings& s) {
             // The dialog is accepted untouched, so 1080 x 1080 is what it opens on when a layout
             // needs a canvas. Canvas and layout again form one step.
             s.layout = StripLayoutKind::Fill;
             s.canvas = {QSize(1080, 1080), 0};
         },
         "Layout"},
        {"layout options", kMenuLayoutOptions, {{{}, {{QStringLiteral("maxCrop"), 25}, {QStringLiteral("rowHeight"), 120}}}},
         [](StripSettings& s) {
             s.maxCrop = 25;
             s.rowHeight = 120;
         },
         "Layout Options"},
    };
    return cases;
}

}  // namespace

class TestLayoutCommands : public ProgramTest {
    Q_OBJECT

    // The document's settings with a canvas (and whatever else), as one step.
    void SetSettings(const std::function<void(StripSettings&)>& change)
    {
        // The change is made to a copy of the state and applied as a whole. This adds an undo step
        // of its own, so a test that counts steps must take its starting count after calling it.
        DocumentState state = MainDocument().state();
        change(state.settings);
        MainDocument().Apply(QStringLiteral("Settings"), state);
    }

private slots:
    // After "Spacing...": "Canvas...", "Tile Size..." and the "Layout" submenu, whose check mark
    // follows the document, through Undo too.
    void menuItemsAndTheLayoutsCheckMark()
    {
        QMenu* layout = ImageSubmenu(QStringLiteral("Layout"));
        QVERIFY(layout);
        QCOMPARE(Texts(layout), (QStringList{"Row or Column", "Justified Rows", "Fill Canvas", "-", "Layout Options..."}));
        QCOMPARE(Texts(layout, true), QStringList{"Row or Column"});
        // Canvas and layout are set together, as Fill Canvas needs a canvas. Being one step, the
        // Undo below takes both back and the check mark has to return to "Row or Column".
        SetSettings([](StripSettings& s) {
            s.canvas = {QSize(500, 500), 0};
            s.layout = StripLayoutKind::Fill;
        });
        QCOMPARE(Texts(layout, true), QStringList{"Fill Canvas"});
        CommandAction(kMenuUndo)->trigger();
        QCOMPARE(Texts(layout, true), QStringList{"Row or Column"});
    }

    void eachCommandIsOneStep_data()
    {
        // A row carries only the position of its case. The test looks the case up again in the
        // same list, which saves making its functions a type that test data can hold.
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < CommandCases().size(); ++i)
            QTest::newRow(CommandCases()[i].name) << int(i);
    }

    void eachCommandIsOneStep()
    {
        QFETCH(int, index);
        const CommandCase& test = CommandCases()[size_t(index)];
        StripDocument& document = MainDocument();
        // Copied rather than referenced, because the document's settings change under the command
        // and this copy is compared again after Undo.
        const StripSettings before = document.settings();
        const int steps = document.undoStack().count();
        std::vector<ModalAnswers::Answer> answers;
        for (const DialogAnswer& answer : test.answers)
            answers.push_back(Answer(answer));
        RunCommand(test.command, answers);

        // The expected settings start from the earlier ones and the whole struct is compared, so a
        // command that also changes some setting its case does not name fails.
        StripSettings expected = before;
        if (test.expected)
            test.expected(expected);
        QVERIFY(document.settings() == expected);
        if (!test.step) {
            QCOMPARE(document.undoStack().count(), steps);
            return;
        }
        QCOMPARE(document.undoStack().count(), steps + 1);
        QCOMPARE(document.undoStack().undoText(), QLatin1String(test.step));
        // The step must work both ways: Undo gives back exactly the earlier settings and Redo
        // exactly the new ones, including for commands that change several settings at once.
        CommandAction(kMenuUndo)->trigger();
        QVERIFY(document.settings() == before);
        CommandAction(kMenuRedo)->trigger();
        QVERIFY(document.settings() == expected);
    }

    // Cancel in every dialog, also the ones a layout asks with, leaves the document and the check
    // mark as they were.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("canvas") << int(kMenuCanvas);
        QTest::newRow("tile size") << int(kMenuTileSize);
        QTest::newRow("layout options") << int(kMenuLayoutOptions);
        QTest::newRow("justified rows") << int(kMenuLayoutJustified);
        QTest::newRow("fill canvas") << int(kMenuLayoutFill);
    }

    void cancelChangesNothing()
    {
        QFETCH(int, command);
        const DocumentState before = MainDocument().state();
        RunCommand(command, {[](QWidget* dialog) {
                       // Changed first, then cancelled.
                       if (auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("canvasChoice")))
                           choice->setCurrentIndex(choice->count() - 1);
                       // Every number is moved by one, so that a dialog which writes to the
                       // document before OK is pressed would show up in the comparison below.
                       for (QSpinBox* box : dialog->findChildren<QSpinBox*>())
                           box->setValue(box->value() + 1);
                       if (auto* group = dialog->findChild<QGroupBox*>())
                           group->setChecked(true);
                       RejectDialog()(dialog);
                   }});
        QVERIFY(MainDocument().state() == before);
        // The comparison of states would miss a step that changes nothing, so the undo stack is
        // checked as well. This relies on the stack being empty when the test starts.
        QVERIFY(!MainDocument().undoStack().canUndo());
        QCOMPARE(Texts(ImageSubmenu(QStringLiteral("Layout")), true), QStringList{"Row or Column"});
    }

    // The dialog opens on the document's canvas: a paper preset at its resolution, or a custom
    // size; a canvas larger than a strip may be cannot be chosen.
    void canvasDialogShowsTheDocument_data()
    {
        // The canvas is given as text for ParseCanvasSize, with the resolution after "@". A paper
        // size without one is expected at 300 dpi, a screen size at 0. Only the custom size leaves
        // width and height open for editing.
        QTest::addColumn<QString>("canvas");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("sizeEditable");
        QTest::newRow("none") << QString() << "None (the strip's own size)" << 0 << false;
        QTest::newRow("a4 at 150") << "a4@150" << "A4" << 150 << false;
        QTest::newRow("letter landscape") << "letter-landscape" << "Letter landscape" << 300 << false;
        QTest::newRow("story") << "story" << "Story" << 0 << false;
        QTest::newRow("custom with a resolution") << "640x480@72" << "Custom size" << 72 << true;
    }

    void canvasDialogShowsTheDocument()
    {
        QFETCH(QString, canvas);
        QFETCH(QString, choice);
        QFETCH(int, dpi);
        QFETCH(bool, sizeEditable);
        // The parsed result is dereferenced without a check, so each row's text must be a size
        // that ParseCanvasSize accepts. The empty text stands for no canvas and is not parsed.
        const CanvasSize given = canvas.isEmpty() ? CanvasSize{} : *ParseCanvasSize(canvas);
        SetSettings([&](StripSettings& s) { s.canvas = given; });
        const DocumentState before = MainDocument().state();
        RunCommand(kMenuCanvas, {[&](QWidget* dialog) {
                       QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("canvasChoice"))->currentText(), choice);
                       auto* width = dialog->findChild<QSpinBox*>(QStringLiteral("canvasWidth"));
                       auto* height = dialog->findChild<QSpinBox*>(QStringLiteral("canvasHeight"));
                       QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("canvasDpi"))->value(), dpi);
                       QCOMPARE(width->isEnabled(), sizeEditable);
                       // Without a canvas there is no size the two boxes should show, so they are
                       // compared only when one is set.
                       if (!given.isNull())
                           QCOMPARE(QSize(width->value(), height->value()), given.size);
                       OkButton(dialog)->click();
                   }});
        QVERIFY(MainDocument().state() == before);  // OK on the canvas it had: no step

        // A custom size over the limit: OK stays disabled and says why.
        RunCommand(kMenuCanvas, {[](QWidget* dialog) {
                       // SetUp confirms that both boxes accept 60000. It is therefore the size as
                       // a whole that is refused, through the disabled OK button and the note, and
                       // not a limit of the single boxes.
                       SetUp(dialog, {QStringLiteral("Custom size"),
                                      {{QStringLiteral("canvasWidth"), 60000}, {QStringLiteral("canvasHeight"), 60000}}});
                       QVERIFY(!OkButton(dialog)->isEnabled());
                       QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("canvasNote"))->text().isEmpty());
                       // OK cannot be pressed, so the dialog has to be rejected. Otherwise it
                       // would stay open and the command would not return.
                       RejectDialog()(dialog);
                   }});
        QVERIFY(MainDocument().state() == before);
    }

    // Removing the canvas under Fill Canvas returns to the plain strip in the same step.
    void noCanvasEndsFillingIt()
    {
        SetSettings([](StripSettings& s) {
            s.canvas = {QSize(600, 400), 0};
            s.layout = StripLayoutKind::Fill;
        });
        // Counted after SetSettings, which adds a step itself, so that the one step expected below
        // is the canvas command's.
        const int steps = MainDocument().undoStack().count();
        RunCommand(kMenuCanvas, {Answer({QStringLiteral("None (the strip's own size)")})});
        QVERIFY(MainDocument().settings().canvas.isNull());
        QCOMPARE(MainDocument().settings().layout, StripLayoutKind::Strip);
        QCOMPARE(MainDocument().undoStack().count(), steps + 1);
        QCOMPARE(Texts(ImageSubmenu(QStringLiteral("Layout")), true), QStringList{"Row or Column"});
    }

    // Saved from the window as a project and opened in a fresh program: the same choices.
    void projectKeepsTheChoices()
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(40, 20), kRed)});
        RunCommand(kMenuCanvas, {Answer({QStringLiteral("Letter"), {{QStringLiteral("canvasDpi"), 100}}})});
        RunCommand(kMenuTileSize, {Answer({{}, {{QStringLiteral("tileWidth"), 90}, {QStringLiteral("tileHeight"), 60}},
                                           {{QStringLiteral("tileCells"), true}, {QStringLiteral("tileFill"), true}}})});
        // The empty list proves that no dialog appears. Without a canvas the same command asks for
        // the row length, as the "justified asks its width" case shows.
        RunCommand(kMenuLayoutJustified, {});  // the canvas gives the width
        RunCommand(kMenuLayoutOptions,
                   {Answer({{}, {{QStringLiteral("rowHeight"), 222}, {QStringLiteral("rowLength"), 1500}, {QStringLiteral("maxCrop"), 7}}})});
        // A copy, because it is compared after the program has been stopped and started again with
        // the project. The canvas is Letter, 8.5 x 11 inches, at 100 dpi: 850 x 1100.
        const StripSettings chosen = MainDocument().settings();
        QCOMPARE(chosen.canvas, (CanvasSize{QSize(850, 1100), 100}));
        QCOMPARE(chosen.layout, StripLayoutKind::Justified);

        const QString path = m_dir.filePath(QStringLiteral("layouts.pictanza"));
        {
            // The block ends the script's life before the program is stopped and restarted, so its
            // one answer applies to the save dialog alone.
            ModalAnswers answers({ChooseFile(path)});
            DispatchAndWait(MenuEvent(kMenuSaveProject));
            QVERIFY(answers.done());
        }
        QVERIFY(QFileInfo::exists(path));
        StopProgram();
        StartProgram({path});
        QVERIFY(MainDocument().settings() == chosen);
        QCOMPARE(Texts(ImageSubmenu(QStringLiteral("Layout")), true), QStringList{"Justified Rows"});
    }

    // With a canvas, what the window makes is exactly the canvas, whatever the layout: the strip
    // composed for Copy Image, Print and Preview, and every saved type; a paper canvas's files
    // record its resolution.
    void madeAndSavedStripsAreTheCanvas_data()
    {
        QTest::addColumn<int>("layout");  // a StripLayoutKind
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("type");  // chosen in the dialog; empty: the name's
        const struct {
            const char* name;
            StripLayoutKind layout;
        } layouts[] = {{"row", StripLayoutKind::Strip}, {"justified", StripLayoutKind::Justified}, {"fill", StripLayoutKind::Fill}};
        for (const auto& layout : layouts) {
            for (const char* extension : {"png", "jpg", "bmp", "webp"})
                QTest::addRow("%s %s", layout.name, extension) << int(layout.layout) << QString::fromLatin1(extension)
                                                              << QString();
            // Same extension as the plain webp row, so only the type picked in the dialog tells
            // the two kinds of file apart.
            QTest::addRow("%s webp lossless", layout.name) << int(layout.layout) << QStringLiteral("webp")
                                                           << QStringLiteral("Fichier WEBP lossless");
        }
    }

    void madeAndSavedStripsAreTheCanvas()
    {
        QFETCH(int, layout);
        QFETCH(QString, extension);
        QFETCH(QString, type);
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(160, 90), kRed),
                   WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(60, 80), kBlue),
                   WriteSolidPicture(m_dir.path(), QStringLiteral("wide.png"), QSize(200, 50), kRed)});
        // A4 at 30 dpi: 248 x 351.
        RunCommand(kMenuCanvas, {Answer({QStringLiteral("A4"), {{QStringLiteral("canvasDpi"), 30}}})});
        // The layout is chosen through its menu command, as a user would. The canvas is set
        // already, so neither Justified Rows nor Fill Canvas has anything to ask and the command
        // runs without answers.
        const int command = layout == int(StripLayoutKind::Justified) ? kMenuLayoutJustified
                            : layout == int(StripLayoutKind::Fill)    ? kMenuLayoutFill
                                                                      : kMenuLayoutStrip;
        RunCommand(command, {});
        QCOMPARE(int(MainDocument().settings().layout), layout);
        const QSize canvas(248, 351);

        const ComposedStrip composed = ComposeAndWait(MainDocument().state());
        QVERIFY2(composed.ok(), qPrintable(composed.failure));
        QCOMPARE(composed.image->size(), canvas);
        QVERIFY(composed.plan);
        // Every picture's place (on the canvas) shows its picture.
        const QColor colours[] = {kRed, kBlue, kRed};
        // The centre is sampled because it lies furthest from edges where scaling or cropping
        // could mix in other colours. The list of colours follows the order in which the zones
        // were filled, so a place showing its neighbour's picture fails.
        for (size_t k = 0; k < composed.plan->layout.positions.size(); ++k) {
            const QRect place = PlacedRect(composed.plan->layout, k);
            QVERIFY(QRect(QPoint(0, 0), canvas).contains(place));
            QCOMPARE(QColor(composed.image->pixel(place.center())), colours[k]);
        }

        // With this on, saving would go on to open the file in a viewer.
        MainDocument().options().viewAfterSave = false;
        // The length of the type goes into the name to keep the two webp rows of a layout apart:
        // the empty type adds 0 and "Fichier WEBP lossless" adds 21. The lossless save then does
        // not meet the other file and ask about overwriting.
        const QString file = m_dir.filePath(QStringLiteral("strip-%1%2.%3").arg(layout).arg(type.size()).arg(extension));
        {
            ModalAnswers answers({SaveAs(file, type)});
            QVERIFY(SaveAndWait(MainDocument()));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        const ImageSizeResult saved = ReadImageSizeFile(file);
        QVERIFY(saved.ok());
        QCOMPARE(saved->size, canvas);
        // Image files keep whole dots per metre: 30 dpi is 30 / 0.0254 = 1181.1, stored as 1181.
        // Going back gives 29.997, hence the rounding before the comparison.
        if (extension == QLatin1String("png") || extension == QLatin1String("jpg"))
            QCOMPARE(qRound(QImage(file).dotsPerMeterX() * 0.0254), 30);
    }

    // A canvas wider than its file type holds cannot be scaled down (it is the size asked for):
    // the save offers it in pages, which together are the canvas.
    void aCanvasTooWideForItsTypeIsSavedInPages()
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(200, 100), kRed),
                   WriteSolidPicture(m_dir.path(), QStringLiteral("blue.png"), QSize(200, 100), kBlue)});
        RunCommand(kMenuCanvas, {Answer({QStringLiteral("Custom size"),
                                         {{QStringLiteral("canvasWidth"), 20000}, {QStringLiteral("canvasHeight"), 300}}})});
        MainDocument().options().viewAfterSave = false;
        // Declared outside the block, since the lambda fills it by reference and it is examined
        // after the script has gone.
        QStringList offered;
        {
            ModalAnswers answers({SaveAs(m_dir.filePath(QStringLiteral("wide.webp"))), [&](QWidget* dialog) {
                                      auto* box = qobject_cast<QMessageBox*>(dialog);
                                      QVERIFY(box);
                                      QAbstractButton* split = nullptr;
                                      // All the buttons are gone through even after the right one
                                      // is found, so that the list of offers is complete for the
                                      // "Scale down" check. Only the start of the split button's
                                      // text is matched.
                                      for (QAbstractButton* button : box->buttons()) {
                                          offered << button->text();
                                          if (button->text().startsWith(QLatin1String("Split into")))
                                              split = button;
                                      }
                                      QVERIFY(split);
                                      split->click();
                                  }});
            QVERIFY(SaveAndWait(MainDocument()));
            QVERIFY(answers.done());
            QCOMPARE(answers.unexpected(), 0);
        }
        QVERIFY2(!offered.contains(QStringLiteral("Scale down")), qPrintable(offered.join(QLatin1Char(','))));
        // The pattern needs the hyphen, so it finds the numbered pages and would not count a
        // single wide.webp.
        const QStringList pages = QDir(m_dir.path()).entryList({QStringLiteral("wide-*.webp")}, QDir::Files, QDir::Name);
        QVERIFY(pages.size() >= 2);
        int width = 0;
        for (const QString& page : pages) {
            const ImageSizeResult size = ReadImageSizeFile(m_dir.filePath(page));
            QVERIFY(size.ok());
            QCOMPARE(size->size.height(), 300);
            // WebP holds at most 16383 pixels in each direction, so 20000 needs at least two
            // pages.
            QVERIFY(size->size.width() <= 16383);
            width += size->size.width();
        }
        // The widths add up to the canvas exactly, so the pages neither repeat columns nor leave
        // any out. Each page also keeps the full height of 300, which means the cut is across the
        // width only.
        QCOMPARE(width, 20000);
    }

    // The preview shows the planned canvas.
    void previewShowsTheCanvas()
    {
        FillZones({WriteSolidPicture(m_dir.path(), QStringLiteral("red.png"), QSize(160, 90), kRed)});
        RunCommand(kMenuCanvas, {Answer({QStringLiteral("16:9")})});
        TogglePreview(ProgramWindow(), MainDocument());
        // The preview is prepared in a job, so its size can be asked for only after waiting.
        QVERIFY(WaitForJob());
        // This is the size of the 16:9 preset and not of the one 160 x 90 picture with its
        // margins, so it shows that the preview follows the canvas.
        QCOMPARE(PreviewStripSize(), QSize(1920, 1080));
        ClosePreviewWindow();
    }
};

QTEST_MAIN(TestLayoutCommands)
#include "test_layout_commands.moc"
