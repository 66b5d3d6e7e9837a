// Long use keeps working: a seeded random run of commands of every kind through the window's own
// actions, drops and gadgets, with every dialog answered as a user would, checked every 500
// commands against a model of the commands kept by the test (soak_model.h): the document, the undo
// history's ends, the saved state, no dialog left open, and resident memory not growing once the
// run has warmed up.
//
//   test_soak [--seed N] [--commands N]      (or PICTANZA_SOAK_SEED, PICTANZA_SOAK_COMMANDS)
//
// Without a seed one is drawn from the clock; it is printed at the start and in every failure, so
// a run can be repeated.
#include "soak_model.h"

#include "../zones/zone_test_support.h"

#include "jobs/running_job.h"
#include "preview/preview_window.h"

#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <deque>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

quint32 g_seed = 0;
int g_commands = 3000;
bool g_verbose = false;  // PICTANZA_SOAK_VERBOSE: every command printed as it runs

int g_checkEvery = 500;  // PICTANZA_SOAK_CHECK_EVERY: to find the very command a difference comes from
constexpr int kMemoryBaselineAt = 2000;
constexpr qint64 kMemoryGrowthLimit = 64 << 20;
constexpr int kRecentCommandsShown = 25;

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// The answer to one dialog the command is expected to open, and a name for it in failures.
struct Expected {
    QString what;
    ModalAnswers::Answer answer;
};

Expected Click(QMessageBox::StandardButton button, const char* name)
{
    return {QString::fromLatin1(name), ClickInMessageBox(button)};
}

Expected TypeText(const QString& text)
{
    return {QStringLiteral("text \"%1\"").arg(text), AnswerAs<QInputDialog>([text](QInputDialog* dialog) {
                dialog->setTextValue(text);
                dialog->accept();
            })};
}

Expected ChooseNumber(int value)
{
    return {QStringLiteral("number %1").arg(value), AnswerAs<QInputDialog>([value](QInputDialog* dialog) {
                dialog->setIntValue(value);
                dialog->accept();
            })};
}

Expected ChooseColour(QRgb colour)
{
    return {QStringLiteral("colour %1").arg(QColor(colour).name()), AnswerAs<QColorDialog>([colour](QColorDialog* dialog) {
                dialog->setCurrentColor(QColor(colour));
                static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // the current colour becomes the selected one
            })};
}

// The Spacing dialog: a number and OK, or "Same as margin".
Expected AnswerSpacing(int spacing, bool sameAsMargin)
{
    return {sameAsMargin ? QStringLiteral("same as margin") : QStringLiteral("spacing %1").arg(spacing),
            AnswerAs<QDialog>([spacing, sameAsMargin](QDialog* dialog) {
                auto* edit = dialog->findChild<QLineEdit*>();
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                QVERIFY(edit && buttons);
                edit->setText(QString::number(spacing));
                for (QAbstractButton* button : buttons->buttons()) {
                    const bool reset = buttons->buttonRole(button) == QDialogButtonBox::ResetRole;
                    if (reset == sameAsMargin && (reset || buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)) {
                        button->click();
                        return;
                    }
                }
                QFAIL("the Spacing dialog has no such button");
            })};
}

// A colour dialog's button beside OK and Cancel: "Transparent" or "Automatic".
Expected ClickColourOther(const char* objectName, const char* name)
{
    return {QString::fromLatin1(name), AnswerAs<QColorDialog>([objectName](QColorDialog* dialog) {
                auto* button = dialog->findChild<QAbstractButton*>(QLatin1String(objectName));
                QVERIFY(button);
                button->click();
            })};
}

// OK of one of the layout dialogs; it must be enabled for the answer given.
void ClickOk(QDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    if (!ok->isEnabled()) {
        dialog->reject();
        QFAIL("OK is disabled");
    }
    ok->click();
}

void SetNumber(QDialog* dialog, const char* name, int value)
{
    auto* box = dialog->findChild<QSpinBox*>(QLatin1String(name));
    QVERIFY(box);
    box->setValue(value);
}

// The Canvas dialog: a custom size, or None for an empty one.
Expected AnswerCanvas(QSize size)
{
    return {size.isEmpty() ? QStringLiteral("canvas none") : QStringLiteral("canvas %1x%2").arg(size.width()).arg(size.height()),
            AnswerAs<QDialog>([size](QDialog* dialog) {
                auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("canvasChoice"));
                QVERIFY(choice);
                choice->setCurrentIndex(size.isEmpty() ? 0 : choice->count() - 1);
                if (!size.isEmpty()) {
                    SetNumber(dialog, "canvasWidth", size.width());
                    SetNumber(dialog, "canvasHeight", size.height());
                }
                ClickOk(dialog);
            })};
}

Expected AnswerLayoutOptions(int rowHeight, int rowLength, int maxCrop)
{
    return {QStringLiteral("layout options %1, %2, %3%").arg(rowHeight).arg(rowLength).arg(maxCrop),
            AnswerAs<QDialog>([=](QDialog* dialog) {
                SetNumber(dialog, "rowHeight", rowHeight);
                SetNumber(dialog, "rowLength", rowLength);
                SetNumber(dialog, "maxCrop", maxCrop);
                ClickOk(dialog);
            })};
}

// The Tile Size dialog: cells of `size` (Fit or Fill), or none for an empty size.
Expected AnswerTile(QSize size, bool fill)
{
    return {size.isEmpty() ? QStringLiteral("no tiles")
                           : QStringLiteral("tiles %1x%2 %3").arg(size.width()).arg(size.height()).arg(fill ? "fill" : "fit"),
            AnswerAs<QDialog>([size, fill](QDialog* dialog) {
                auto* cells = dialog->findChild<QGroupBox*>(QStringLiteral("tileCells"));
                auto* mode = dialog->findChild<QRadioButton*>(fill ? QStringLiteral("tileFill") : QStringLiteral("tileFit"));
                QVERIFY(cells && mode);
                cells->setChecked(!size.isEmpty());
                if (!size.isEmpty()) {
                    SetNumber(dialog, "tileWidth", size.width());
                    SetNumber(dialog, "tileHeight", size.height());
                    mode->setChecked(true);
                }
                ClickOk(dialog);
            })};
}

// Caption Font's list: the program's own face (first), or `family`.
Expected ChooseFont(const QString& family)
{
    return {family.isEmpty() ? QStringLiteral("own face") : QStringLiteral("font %1").arg(family),
            AnswerAs<QInputDialog>([family](QInputDialog* dialog) {
                const QStringList items = dialog->comboBoxItems();
                QVERIFY(!items.isEmpty() && (family.isEmpty() || items.contains(family)));
                dialog->setTextValue(family.isEmpty() ? items.constFirst() : family);
                dialog->accept();
            })};
}

Expected Choose(const QString& path)
{
    return {QStringLiteral("file %1").arg(QFileInfo(path).fileName()), ChooseFile(path)};
}

Expected Reject(const char* name)
{
    return {QString::fromLatin1(name), RejectDialog()};
}

QString Describe(const SoakZone& zone)
{
    if (zone.isFree()) {
        const QString free = zone.sized.isEmpty() ? QStringLiteral("free") : QStringLiteral("free (sized)");
        return zone.caption.isEmpty() ? free : QStringLiteral("%1 \"%2\"").arg(free, zone.caption);
    }
    QString picture = zone.pasted ? QStringLiteral("pasted %1").arg(QColor(zone.pastedColour).name())
                                  : QFileInfo(zone.file).fileName();
    if (zone.turn != SoakZone{}.turn)
        picture += QStringLiteral(" turned %1,%2,%3,%4").arg(zone.turn[0]).arg(zone.turn[1]).arg(zone.turn[2]).arg(zone.turn[3]);
    return zone.caption.isEmpty() ? picture : QStringLiteral("%1 \"%2\"").arg(picture, zone.caption);
}

}  // namespace

class TestSoak : public ProgramTest {
    Q_OBJECT

    // One kind of command: how often it comes, and what it does to the program and to the model.
    struct CommandKind {
        const char* name;
        int weight;
        void (TestSoak::*run)();
    };

    QRandomGenerator m_random;
    SoakModel m_model;
    StripSettings m_firstSettings;  // the program's own choices the model leaves alone
    QStringList m_pictures;          // fixtures that load
    QStringList m_broken;            // fixtures that cannot be loaded
    QString m_out;                   // where strips and projects are saved
    std::deque<QString> m_recent;    // the last commands, for failures
    QString m_note;                  // what the running command did, for the log
    bool m_previewOpen = false;
    int m_pasteSerial = 0;
    int m_saves = 0;
    qint64 m_baseline = -1;
    std::vector<Expected> m_expected;
    // Each fixture's full size, as the program records it when it loads the picture: free zones
    // differ by it (New Image keeps it), and so whether moving them changes anything.
    std::map<QString, QSize> m_sizes;
    bool m_driven = false;

    int Zone() { return 1 + int(m_random.bounded(kSoakZones)); }
    bool Chance(int percent) { return int(m_random.bounded(100)) < percent; }
    template <class T>
    const T& Pick(const std::vector<T>& from) { return from[m_random.bounded(quint32(from.size()))]; }
    QString Picture() { return m_pictures[int(m_random.bounded(quint32(m_pictures.size())))]; }

    void Expect(Expected expected)
    {
        m_note += QStringLiteral(" [") + expected.what + QLatin1Char(']');
        m_expected.push_back(std::move(expected));
    }

    // Drives the program with the answers the command expects waiting for its dialogs, until
    // everything it started is over; then every answer must have been used, and no other dialog
    // have come up.
    void Drive(const std::function<void()>& act)
    {
        m_driven = true;
        std::vector<ModalAnswers::Answer> answers;
        for (const Expected& expected : m_expected)
            answers.push_back(expected.answer);
        ModalAnswers modal(std::move(answers));
        act();
        Settle();
        if (modal.done() && modal.unexpected() == 0)
            return;
        QStringList seen;
        for (const ModalAnswers::Seen& dialog : modal.seen())
            seen << QStringLiteral("%1 \"%2\" %3").arg(dialog.type, dialog.title, dialog.text.left(120));
        Fail(QStringLiteral("%1: expected %2 dialog(s), %3 came up:\n  %4")
                 .arg(m_note)
                 .arg(m_expected.size())
                 .arg(modal.seen().size())
                 .arg(seen.join(QStringLiteral("\n  "))));
    }

    // A strip with no picture and no margin has no pixel: it cannot be shown or saved, and the
    // user is told why.
    bool StripHasNoPixel() const
    {
        const SoakSettings& s = m_model.state.settings;
        // Filling a canvas needs room inside its margins (the soak's canvases leave room for a header).
        if (s.layout == 2 && (s.canvas.width() - 2 * s.margin < 1 || s.canvas.height() - 2 * s.margin < 1))
            return true;
        return m_model.state.filledCount() == 0 && s.margin <= 0;
    }

    // The Yes or No of "Destination zone contain Image: Overwrite ?" for one file or zone.
    bool AskedOverwrite()
    {
        const bool yes = Chance(70);
        Expect(yes ? Click(QMessageBox::Yes, "Yes") : Click(QMessageBox::No, "No"));
        return yes;
    }

    // Before the work is replaced (New Image, Open Project): true when it may go.
    bool MayReplace()
    {
        if (!m_model.unsaved())
            return true;
        if (m_model.projectPath.isEmpty()) {
            const bool yes = Chance(80);
            Expect(yes ? Click(QMessageBox::Yes, "Yes, without saving") : Click(QMessageBox::No, "No"));
            return yes;
        }
        switch (m_random.bounded(3)) {
        case 0:
            Expect(Click(QMessageBox::Yes, "Yes, save the project"));
            m_model.projects[m_model.projectPath] = AsProject(m_model.state);
            m_model.markSaved();
            return true;
        case 1: Expect(Click(QMessageBox::No, "No, let it go")); return true;
        default: Expect(Click(QMessageBox::Cancel, "Cancel")); return false;
        }
    }

    // Where the files of a drop or a paste go from `first` (0: no zone is free), as the user
    // answers the questions on the way (Place asks them), and what is said afterwards.
    struct Placement {
        SoakState after;
        QStringList noZone;   // files that found no zone
        bool failed = false;  // a file that cannot be loaded got a zone: one message lists it
    };

    // As the window places them: the file after a zone goes to the next zone (a drop) or to the
    // next free one (`free`, a paste); each filled zone on the way is asked about while Confirm when
    // Drop is on and no Yes to All was given (Yes or No for one file; Yes, Yes to All, No or Cancel
    // for several).
    Placement Place(const QStringList& files, int first, bool free)
    {
        Placement placement{m_model.state, {}, false};
        const SoakState& now = m_model.state;
        const bool several = files.size() > 1;
        bool ask = MainDocument().options().confirmWhenDrop;
        bool cancelled = false;
        int zone = first;
        for (const QString& file : files) {
            if (cancelled)
                continue;
            if (zone == 0) {
                placement.noZone << file;
                continue;
            }
            const int target = zone;
            zone = free ? now.firstFree(target + 1) : target < kSoakZones ? target + 1 : 0;
            if (ask && !now.zone(target).isFree()) {
                if (!several) {
                    if (!AskedOverwrite())
                        continue;
                } else {
                    const int answer = int(m_random.bounded(10));
                    if (answer < 5) {
                        Expect(Click(QMessageBox::Yes, "Yes"));
                    } else if (answer < 7) {
                        Expect(Click(QMessageBox::YesToAll, "Yes to All"));
                        ask = false;
                    } else if (answer < 9) {
                        Expect(Click(QMessageBox::No, "No"));
                        continue;
                    } else {
                        Expect(Click(QMessageBox::Cancel, "Cancel"));
                        cancelled = true;
                        continue;
                    }
                }
            }
            if (m_broken.contains(file)) {
                placement.failed = true;
                continue;
            }
            SoakZone& placed = placement.after.zone(target);
            placed.file = file;
            placed.pasted = 0;
            placed.pastedColour = 0;
            placed.sized = m_sizes.at(file);
            placed.turn = SoakZone{}.turn;
        }
        return placement;
    }

    // The files of a drop or a paste: mostly pictures, now and then one that cannot be loaded
    // (its zone stays as it was, and one message lists it once the loads are over).
    QStringList SomeFiles()
    {
        QStringList files;
        for (int n = 1 + int(m_random.bounded(Chance(20) ? 6 : 2)); n > 0; --n)
            files << (Chance(4) ? m_broken[int(m_random.bounded(quint32(m_broken.size())))] : Picture());
        return files;
    }

    static QMimeData* FilesMime(const QStringList& files)
    {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        mime->setUrls(urls);
        return mime;
    }

    // --- The command kinds ------------------------------------------------------------------

    void DropFiles()
    {
        const int zone = Zone();
        const QStringList files = SomeFiles();
        m_note = QStringLiteral("drop %1 file(s) on zone %2").arg(files.size()).arg(zone);
        // Files past zone 25 are only counted in the status bar.
        const Placement placement = Place(files, zone, false);
        if (placement.failed)
            Expect(Click(QMessageBox::Ok, "OK to the failed loads"));
        m_model.apply(placement.after);
        const std::unique_ptr<QMimeData> mime(FilesMime(files));
        Drive([&] { QVERIFY(SendDrop(zone, *mime)); });
    }

    // The zone menu's "Add File...": one file replaces the zone's picture without a question.
    void AddFile()
    {
        const int zone = Zone();
        const QString file = SomeFiles().constFirst();
        m_note = QStringLiteral("add file to zone %1").arg(zone);
        if (Chance(10)) {
            Expect(Reject("Cancel"));
        } else {
            Expect(Choose(file));
            if (m_broken.contains(file)) {
                Expect(Click(QMessageBox::Ok, "OK to the failed load"));
            } else {
                SoakState after = m_model.state;
                SoakZone& placed = after.zone(zone);
                placed = SoakZone{file, 0, 0, placed.caption, m_sizes.at(file), SoakZone{}.turn};
                m_model.apply(after);
            }
        }
        Drive([&] { RunZoneCommand(kZoneMenuAddFile, zone); });
    }

    // "Add Pictures...": the file into the first free zone, or named in a message when none is.
    void AddPictures()
    {
        const QString file = SomeFiles().constFirst();
        m_note = QStringLiteral("add pictures");
        if (Chance(10)) {
            Expect(Reject("Cancel"));
        } else {
            Expect(Choose(file));
            const Placement placement = Place({file}, m_model.state.firstFree(), true);
            if (!placement.noZone.isEmpty())
                Expect(Click(QMessageBox::Ok, "OK to the files without a zone"));
            if (placement.failed)
                Expect(Click(QMessageBox::Ok, "OK to the failed loads"));
            m_model.apply(placement.after);
        }
        Drive([] { CommandAction(kMenuAddPictures)->trigger(); });
    }

    // A zone dragged onto another: a plain drop replaces the target's picture (asking first while
    // Confirm when Drop is on), Ctrl inserts it there and Shift swaps the two; only the plain drop
    // loses a picture.
    void MoveZone()
    {
        // Mostly a picture's zone: dragging a free zone is rarer.
        int source = Zone();
        for (int tries = 0; tries < 4 && m_model.state.zone(source).isFree(); ++tries)
            source = Zone();
        const int target = Zone();
        const int how = int(m_random.bounded(4));  // 0, 1: plain; 2: Ctrl; 3: Shift
        const Qt::KeyboardModifiers keys = how == 2 ? Qt::ControlModifier : how == 3 ? Qt::ShiftModifier : Qt::NoModifier;
        m_note = QStringLiteral("drag zone %1 onto zone %2%3")
                     .arg(source)
                     .arg(target)
                     .arg(how == 2 ? QStringLiteral(" with Ctrl") : how == 3 ? QStringLiteral(" with Shift") : QString());
        if (source != target) {
            SoakState after = m_model.state;
            if (how == 2) {
                after.zones = Inserted(after.zones, source, target);
            } else if (how == 3) {
                std::swap(after.zone(source), after.zone(target));
            } else if (!MainDocument().options().confirmWhenDrop || m_model.state.zone(target).isFree() || AskedOverwrite()) {
                after.zone(target) = after.zone(source);
                after.zone(source) = SoakZone{};
            }
            m_model.apply(after);
        }
        Drive([&] {
            PressAndMove(source, QApplication::startDragDistance() + 1);
            std::unique_ptr<QMimeData> payload(ZoneDragMimeData(source));
            // As the zone's own drag offers it; the keys are pressed once over the target.
            const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
            QWidget* gadget = ZoneGadget(target);
            const QPointF at(20, 20);
            QDragEnterEvent enter(at.toPoint(), offered, payload.get(), Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(gadget, &enter);
            QDragMoveEvent move(at.toPoint(), offered, payload.get(), Qt::LeftButton, keys);
            QCoreApplication::sendEvent(gadget, &move);
            QDropEvent drop(at, offered, payload.get(), Qt::LeftButton, keys);
            QCoreApplication::sendEvent(gadget, &drop);
            QVERIFY(source == target || drop.isAccepted());
            QCoreApplication::processEvents();  // the drop runs as its own event
        });
    }

    // Zone `source` inserted at `target`: the zones from `target` on move one along toward
    // `source` as far as the first free zone on the way (the one `source` left, at the latest).
    static std::array<SoakZone, kSoakZones> Inserted(std::array<SoakZone, kSoakZones> zones, int source, int target)
    {
        if (zones[size_t(source - 1)].isFree())
            return zones;
        std::vector<SoakZone> line(zones.begin(), zones.end());
        const SoakZone moving = line[size_t(source - 1)];
        line[size_t(source - 1)] = SoakZone{};
        int hole = target;
        while (!line[size_t(hole - 1)].isFree())
            hole += source > target ? 1 : -1;
        line.erase(line.begin() + (hole - 1));
        line.insert(line.begin() + (target - 1), moving);
        std::copy(line.begin(), line.end(), zones.begin());
        return zones;
    }

    // Move Left and Move Right (the zone menu, Ctrl+Left and Ctrl+Right on the focused zone): a
    // picture trades places with its neighbour, free or not; a free zone or the row's end stays.
    void MovePicture()
    {
        int zone = Zone();
        for (int tries = 0; tries < 4 && m_model.state.zone(zone).isFree(); ++tries)
            zone = Zone();
        const bool left = Chance(50);
        const int neighbour = zone + (left ? -1 : 1);
        m_note = QStringLiteral("move zone %1 %2").arg(zone).arg(left ? QStringLiteral("left") : QStringLiteral("right"));
        const bool moves = !m_model.state.zone(zone).isFree() && neighbour >= 1 && neighbour <= kSoakZones;
        if (moves) {
            SoakState after = m_model.state;
            std::swap(after.zone(zone), after.zone(neighbour));
            m_model.apply(after);
        }
        Drive([&] { RunZoneCommand(left ? kZoneMenuMoveLeft : kZoneMenuMoveRight, zone, !moves); });
    }

    // A zone command through the zone's own menu (right click), its key on the focused zone, or
    // its action as the menu leaves it (not for the picture's edits: the menu enables those for
    // its own zone only).
    void RunZoneCommand(int command, int zone, bool disabledInMenu = false)
    {
        struct Key {
            int command;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        static const Key keys[] = {{kZoneMenuDelete, Qt::Key_Delete, Qt::NoModifier},
                                   {kZoneMenuCaption, Qt::Key_F2, Qt::NoModifier},
                                   {kZoneMenuRotateRight, Qt::Key_R, Qt::ControlModifier},
                                   {kZoneMenuRotateLeft, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier},
                                   {kZoneMenuMoveLeft, Qt::Key_Left, Qt::ControlModifier},
                                   {kZoneMenuMoveRight, Qt::Key_Right, Qt::ControlModifier}};
        const bool edit = command == kZoneMenuRotateRight || command == kZoneMenuRotateLeft ||
                          command == kZoneMenuFlipHorizontal || command == kZoneMenuFlipVertical ||
                          command == kZoneMenuResetEdits;
        const int way = int(m_random.bounded(3));
        if (way == 1) {
            for (const Key& key : keys) {
                if (key.command == command) {
                    ZoneGadget(zone)->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(ZoneGadget(zone), key.key, key.modifiers);
                    return;
                }
            }
        }
        if (way == 0 || edit) {
            // An item the menu shows disabled cannot be chosen: the user closes the menu.
            RightClickZone(zone, disabledInMenu ? -1 : command);
            return;
        }
        CommandAction(command)->setData(zone);
        CommandAction(command)->trigger();
    }

    // The zone menu's Rotate Right and Left, Flip Horizontal and Vertical and Reset Edits: they
    // turn the picture as it is shown, and leave a free zone alone.
    void EditPicture()
    {
        struct Edit {
            int command;
            const char* name;
            std::array<int, 4> change;  // the identity: Reset Edits
        };
        static const std::vector<Edit> edits = {
            {kZoneMenuRotateRight, "rotate right", kTurnRight},
            {kZoneMenuRotateLeft, "rotate left", kTurnLeft},
            {kZoneMenuFlipHorizontal, "flip horizontal", kMirrorLeftRight},
            {kZoneMenuFlipVertical, "flip vertical", kMirrorTopBottom},
            {kZoneMenuResetEdits, "reset edits", SoakZone{}.turn},
        };
        int zone = Zone();
        for (int tries = 0; tries < 4 && m_model.state.zone(zone).isFree(); ++tries)
            zone = Zone();
        const Edit& edit = Pick(edits);
        m_note = QStringLiteral("%1 zone %2").arg(QLatin1String(edit.name)).arg(zone);
        SoakState after = m_model.state;
        SoakZone& edited = after.zone(zone);
        // The menu enables the edits for a picture only, Reset Edits only once it has some.
        const bool disabled = edited.isFree() || (edit.command == kZoneMenuResetEdits && edited.turn == SoakZone{}.turn);
        if (!edited.isFree()) {
            edited.turn = edit.command == kZoneMenuResetEdits ? SoakZone{}.turn : Turned(edit.change, edited.turn);
            m_model.apply(after);
        }
        Drive([&] { RunZoneCommand(edit.command, zone, disabled); });
    }

    void DeleteZone()
    {
        const int zone = Zone();
        m_note = QStringLiteral("delete zone %1").arg(zone);
        const bool yes = Chance(80);
        Expect(yes ? Click(QMessageBox::Yes, "Yes") : Click(QMessageBox::No, "No"));
        if (yes) {
            SoakState after = m_model.state;
            after.zone(zone) = SoakZone{};
            m_model.apply(after);
        }
        Drive([&] { RunZoneCommand(kZoneMenuDelete, zone); });
    }

    void Caption()
    {
        const int zone = Zone();
        m_note = QStringLiteral("caption zone %1").arg(zone);
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else {
            // Now and then an emptied field (it clears the caption) or the same text again.
            const QString text = how == 1 ? QString()
                                 : how == 2 ? m_model.state.zone(zone).caption
                                            : QStringLiteral("Day %1").arg(m_random.bounded(40));
            Expect(TypeText(text));
            SoakState after = m_model.state;
            after.zone(zone).caption = text;
            m_model.apply(after);
        }
        Drive([&] { RunZoneCommand(kZoneMenuCaption, zone); });
    }

    void Paste()
    {
        const bool intoZone = Chance(40);
        const int first = intoZone ? Zone() : m_model.state.firstFree();
        if (Chance(50)) {
            const QRgb colour = qRgb(int(m_random.bounded(256)), int(m_random.bounded(256)), int(m_random.bounded(256)));
            QImage shot(24 + int(m_random.bounded(40)), 16 + int(m_random.bounded(30)), QImage::Format_RGB32);
            shot.fill(colour);
            QGuiApplication::clipboard()->setImage(shot);
            m_note = QStringLiteral("paste a picture %1").arg(intoZone ? QStringLiteral("into zone %1").arg(first)
                                                                        : QStringLiteral("into the first free zone"));
            if (first == 0) {
                Expect(Click(QMessageBox::Ok, "OK: every zone is filled"));
            } else if (!intoZone || !MainDocument().options().confirmWhenDrop || m_model.state.zone(first).isFree() ||
                       AskedOverwrite()) {
                SoakState after = m_model.state;
                SoakZone& pasted = after.zone(first);
                pasted.file.clear();
                pasted.pasted = ++m_pasteSerial;
                pasted.pastedColour = colour;
                pasted.sized = shot.size();
                pasted.turn = SoakZone{}.turn;
                m_model.apply(after);
            }
        } else {
            const QStringList files = SomeFiles();
            QGuiApplication::clipboard()->setMimeData(FilesMime(files));
            m_note = QStringLiteral("paste %1 file(s) %2").arg(files.size()).arg(
                intoZone ? QStringLiteral("into zone %1").arg(first) : QStringLiteral("into the free zones"));
            // Only the first file can meet a filled zone: the others go to free ones. The files
            // that found none are named in one message as the paste ends, the failed loads in
            // another once the loads have.
            const Placement placement = Place(files, first, true);
            if (!placement.noZone.isEmpty())
                Expect(Click(QMessageBox::Ok, "OK to the files without a zone"));
            if (placement.failed)
                Expect(Click(QMessageBox::Ok, "OK to the failed loads"));
            m_model.apply(placement.after);
        }
        Drive([&] {
            if (intoZone)
                RunZoneCommand(kZoneMenuPaste, first);
            else
                CommandAction(kMenuPaste)->trigger();
        });
    }

    void ToggleSetting()
    {
        SoakState after = m_model.state;
        SoakSettings& s = after.settings;
        struct Choice {
            int command;
            const char* name;
            std::function<void()> change;
        };
        const std::vector<Choice> choices = {
            {kMenuOrientation, "switch orientation", [&s] { s.portrait = !s.portrait; }},
            {kMenuOrientationLandscape, "landscape", [&s] { s.portrait = false; }},
            {kMenuOrientationPortrait, "portrait", [&s] { s.portrait = true; }},
            {kMenuPrintFrames, "frames", [&s] { s.frames = !s.frames; }},
            {kMenuPrintCaptions, "captions", [&s] { s.captions = !s.captions; }},
            {kMenuSameSize, "same size", [&s] { s.sameSize = !s.sameSize; }},
            {kMenuAlignStart, "align start", [&s] { s.align = 0; }},
            {kMenuAlignCenter, "align centre", [&s] { s.align = 1; }},
            {kMenuAlignEnd, "align end", [&s] { s.align = 2; }},
            {kMenuCaptionNormal, "caption size 1", [&s] { s.captionScale = 1; }},
            {kMenuCaptionTwice, "caption size 2", [&s] { s.captionScale = 2; }},
            {kMenuCaption4Times, "caption size 4", [&s] { s.captionScale = 4; }},
            {kMenuCaption8Times, "caption size 8", [&s] { s.captionScale = 8; }},
            {kMenuStitchOverlaps, "stitch overlaps", [&s] { s.stitch = !s.stitch; }},
            {kMenuShadows, "shadows", [&s] { s.shadow = !s.shadow; }},
        };
        const Choice& choice = Pick(choices);
        m_note = QString::fromLatin1(choice.name);
        choice.change();
        m_model.apply(after);
        // The boxes and options of the window are the same commands as their menu items.
        const bool byGadget = Chance(50);
        Drive([&] {
            if (byGadget && choice.command == kMenuPrintFrames)
                ClickGadget(kGadgetFrames);
            else if (byGadget && choice.command == kMenuPrintCaptions)
                ClickGadget(kGadgetCaptions);
            else if (byGadget && choice.command == kMenuOrientationPortrait)
                ClickGadget(kGadgetPortrait);
            else if (byGadget && choice.command == kMenuOrientationLandscape)
                ClickGadget(kGadgetLandscape);
            else
                CommandAction(choice.command)->trigger();
        });
    }

    void ClickGadget(int gadget)
    {
        auto* button = FindGadgetAs<QAbstractButton>(gadget);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }

    void FileNameCaptions()
    {
        m_note = QStringLiteral("FileName as Caption");
        SoakState after = m_model.state;
        after.settings.fileNames = !after.settings.fileNames;
        m_model.apply(after);
        Drive([&] { ClickGadget(kGadgetFileNameCaption); });
    }

    // Typed into the margin box key by key: the keys of one typing merge into one step.
    void TypeMargin()
    {
        const QString text = QString::number(m_random.bounded(Chance(20) ? 200 : 40));
        m_note = QStringLiteral("type margin %1").arg(text);
        auto* edit = FindGadget(kGadgetMarginBox)->findChild<QLineEdit*>();
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        for (int typed = 1; typed <= text.size(); ++typed) {
            SoakState after = m_model.state;
            after.settings.margin = text.left(typed).toInt();
            m_model.apply(after, kMarginStepId);
        }
        Drive([&] { QTest::keyClicks(edit, text); });
    }

    void Background()
    {
        m_note = QStringLiteral("background");
        if (Chance(15)) {
            Expect(Reject("Cancel"));
        } else if (Chance(20)) {
            Expect(ClickColourOther("TransparentBackground", "Transparent"));
            SoakState after = m_model.state;
            after.settings.background = 0;
            m_model.apply(after);
        } else {
            const QRgb colour = qRgb(int(m_random.bounded(256)), int(m_random.bounded(256)), int(m_random.bounded(256)));
            Expect(ChooseColour(colour));
            SoakState after = m_model.state;
            after.settings.background = colour;
            m_model.apply(after);
        }
        Drive([] { CommandAction(kMenuColorBackground)->trigger(); });
    }

    void CaptionColour()
    {
        m_note = QStringLiteral("caption colour");
        SoakState after = m_model.state;
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else if (how < 3) {
            Expect(ClickColourOther("AutomaticCaptionColor", "Automatic"));
            after.settings.captionColour = 0;
        } else {
            const QRgb colour = qRgb(int(m_random.bounded(256)), int(m_random.bounded(256)), int(m_random.bounded(256)));
            Expect(ChooseColour(colour));
            after.settings.captionColour = colour;
        }
        m_model.apply(after);
        Drive([] { CommandAction(kMenuCaptionColor)->trigger(); });
    }

    void CaptionFont()
    {
        m_note = QStringLiteral("caption font");
        SoakState after = m_model.state;
        const QStringList families = QFontDatabase::families();
        if (Chance(10)) {
            Expect(Reject("Cancel"));
        } else {
            const QString family = families.isEmpty() || Chance(30) ? QString() : families[int(m_random.bounded(quint32(families.size())))];
            Expect(ChooseFont(family));
            after.settings.captionFont = family;
        }
        m_model.apply(after);
        Drive([] { CommandAction(kMenuCaptionFont)->trigger(); });
    }

    // Justified rows need the width they fill (a canvas, or the rows' own length); filling needs a
    // canvas.
    static bool LayoutLacks(const SoakSettings& s, int layout)
    {
        return layout == 1 ? s.canvas.isEmpty() && s.rowLength <= 0 : layout == 2 ? s.canvas.isEmpty() : false;
    }

    // Large enough for 25 pictures with the widest margins and spacing the soak gives (160 for
    // captions): whether a smaller canvas can be filled is the layout's own search.
    QSize SomeCanvas() { return QSize(1500 + int(m_random.bounded(1000)), 1500 + int(m_random.bounded(1000))); }

    // Row height, length and largest crop as the Layout Options dialog is answered (a length
    // whenever one is needed), into `s`.
    void AnswerOptions(SoakSettings& s, bool lengthNeeded)
    {
        s.rowHeight = 20 + int(m_random.bounded(400));
        // (Longer than the widest margins the soak types, as its canvases are.)
        s.rowLength = lengthNeeded || Chance(60) ? 700 + int(m_random.bounded(2000)) : 0;
        s.maxCrop = int(m_random.bounded(51));
        Expect(AnswerLayoutOptions(s.rowHeight, s.rowLength, s.maxCrop));
    }

    void Canvas()
    {
        m_note = QStringLiteral("canvas");
        SoakState after = m_model.state;
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else {
            after.settings.canvas = how < 4 ? QSize() : SomeCanvas();
            Expect(AnswerCanvas(after.settings.canvas));
            // A layout left without what it spans goes back to the plain strip.
            if (LayoutLacks(after.settings, after.settings.layout))
                after.settings.layout = 0;
        }
        m_model.apply(after);
        Drive([] { CommandAction(kMenuCanvas)->trigger(); });
    }

    void TileSize()
    {
        m_note = QStringLiteral("tile size");
        SoakState after = m_model.state;
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else if (how < 4) {
            Expect(AnswerTile(QSize(), false));
            after.settings.tile = QSize();  // the mode is kept for the next tiles
        } else {
            after.settings.tile = QSize(20 + int(m_random.bounded(300)), 20 + int(m_random.bounded(300)));
            after.settings.tileFill = Chance(50);
            Expect(AnswerTile(after.settings.tile, after.settings.tileFill));
        }
        m_model.apply(after);
        Drive([] { CommandAction(kMenuTileSize)->trigger(); });
    }

    // The Layout submenu's choices: one that lacks what it spans asks for it first, and stays
    // unchosen on Cancel.
    void Layout()
    {
        static const int commands[] = {kMenuLayoutStrip, kMenuLayoutJustified, kMenuLayoutFill};
        static const char* names[] = {"Row or Column", "Justified Rows", "Fill Canvas"};
        const int layout = int(m_random.bounded(3));
        m_note = QString::fromLatin1(names[layout]);
        SoakState after = m_model.state;
        SoakSettings& s = after.settings;
        bool chosen = true;
        if (LayoutLacks(s, layout)) {
            if (Chance(15)) {
                Expect(Reject("Cancel"));
                chosen = false;
            } else if (layout == 1) {
                AnswerOptions(s, true);
            } else {
                s.canvas = SomeCanvas();
                Expect(AnswerCanvas(s.canvas));
            }
        }
        if (chosen) {
            s.layout = layout;
            m_model.apply(after);
        }
        Drive([layout] { CommandAction(commands[layout])->trigger(); });
    }

    void LayoutOptions()
    {
        m_note = QStringLiteral("layout options");
        SoakState after = m_model.state;
        if (Chance(15))
            Expect(Reject("Cancel"));
        else
            AnswerOptions(after.settings, after.settings.layout == 1 && after.settings.canvas.isEmpty());
        m_model.apply(after);
        Drive([] { CommandAction(kMenuLayoutOptions)->trigger(); });
    }

    void WrapAfter()
    {
        m_note = QStringLiteral("wrap after");
        if (Chance(15)) {
            Expect(Reject("Cancel"));
        } else {
            const int wrap = int(m_random.bounded(6));
            Expect(ChooseNumber(wrap));
            SoakState after = m_model.state;
            after.settings.wrap = wrap;
            m_model.apply(after);
        }
        Drive([] { CommandAction(kMenuWrapAfter)->trigger(); });
    }

    void RoundedCorners()
    {
        m_note = QStringLiteral("rounded corners");
        if (Chance(15)) {
            Expect(Reject("Cancel"));
        } else {
            const int radius = Chance(30) ? 0 : int(m_random.bounded(40));
            Expect(ChooseNumber(radius));
            SoakState after = m_model.state;
            after.settings.cornerRadius = radius;
            m_model.apply(after);
        }
        Drive([] { CommandAction(kMenuRoundedCorners)->trigger(); });
    }

    void Spacing()
    {
        m_note = QStringLiteral("spacing");
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else {
            const bool same = how < 3;
            const int spacing = int(m_random.bounded(50));
            Expect(AnswerSpacing(spacing, same));
            SoakState after = m_model.state;
            after.settings.spacingFollowsMargin = same;
            if (!same)
                after.settings.spacing = spacing;
            m_model.apply(after);
        }
        Drive([] { CommandAction(kMenuSpacing)->trigger(); });
    }

    void Header()
    {
        m_note = QStringLiteral("main header");
        const int how = int(m_random.bounded(10));
        if (how == 0) {
            Expect(Reject("Cancel"));
        } else {
            const QString text = how < 4 ? QString() : QStringLiteral(" Holiday %1 ").arg(m_random.bounded(9));
            Expect(TypeText(text));
            SoakState after = m_model.state;
            after.settings.header = text.trimmed();
            m_model.apply(after);
        }
        Drive([] { CommandAction(kMenuMainHeader)->trigger(); });
    }

    // Where the main window's keys go: its focused gadget (the margin box, a zone), or itself.
    static QWidget* KeyTarget()
    {
        QWidget* focused = TheMainWindow()->focusWidget();
        return focused ? focused : TheMainWindow();
    }

    // Undo or Redo: by its action, or now and then by its key while the main window is active.
    void Step(bool undo)
    {
        m_note = undo ? QStringLiteral("undo") : QStringLiteral("redo");
        undo ? m_model.undo() : m_model.redo();
        const bool key = Chance(20) && QApplication::activeWindow() == TheMainWindow();
        Drive([key, undo] {
            if (key)
                QTest::keyClick(KeyTarget(), undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
            else
                CommandAction(undo ? kMenuUndo : kMenuRedo)->trigger();
        });
    }
    void Undo() { Step(true); }
    void Redo() { Step(false); }

    void NewImage()
    {
        m_note = QStringLiteral("new image");
        if (MayReplace()) {
            SoakState after = m_model.state;
            for (SoakZone& zone : after.zones) {
                zone.file.clear();
                zone.pasted = 0;
                zone.pastedColour = 0;
                zone.turn = SoakZone{}.turn;
            }
            m_model.apply(after);
            m_model.projectPath.clear();
        }
        Drive([] { CommandAction(kMenuNewImage)->trigger(); });
    }

    // Preview opens (asking for a caption margin or spacing first when captions need one), zooms
    // with its keys, and closes by the command, its Close button or Escape.
    void Preview()
    {
        if (m_previewOpen) {
            QWidget* preview = ThePreviewWindow();
            QVERIFY(preview);
            switch (m_random.bounded(6)) {
            case 0:
                m_note = QStringLiteral("preview: close by the command");
                m_previewOpen = false;
                Drive([] { CommandAction(kMenuPreview)->trigger(); });
                break;
            case 1:
                m_note = QStringLiteral("preview: Close");
                m_previewOpen = false;
                Drive([] { QTest::mouseClick(FindGadgetAs<QAbstractButton>(kGadgetPreviewClose), Qt::LeftButton); });
                break;
            case 2:
                m_note = QStringLiteral("preview: Escape");
                m_previewOpen = false;
                Drive([preview] { QTest::keyClick(preview, Qt::Key_Escape); });
                break;
            default: {
                const Qt::Key keys[] = {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_1, Qt::Key_0, Qt::Key_Equal};
                const Qt::Key key = keys[m_random.bounded(int(std::size(keys)))];
                m_note = QStringLiteral("preview: key %1").arg(QKeySequence(key).toString());
                Drive([preview, key] { QTest::keyClick(preview, key); });
                break;
            }
            }
            return;
        }
        m_note = QStringLiteral("preview: open");
        const SoakSettings& s = m_model.state.settings;
        const int needed = 20 * s.captionScale;
        if (s.captions && s.margin < needed) {
            const bool yes = Chance(50);
            Expect(yes ? Click(QMessageBox::Yes, "Yes, set the margin") : Click(QMessageBox::No, "No"));
            if (yes) {
                SoakState after = m_model.state;
                after.settings.margin = needed;
                m_model.apply(after);
            }
        }
        const SoakSettings& now = m_model.state.settings;
        const int pictures = m_model.state.filledCount();
        // Justified rows and a filled canvas may stand any picture below another.
        const bool inSpacing = !now.header.isEmpty() ||
                               (now.layout != 0 ? pictures > 1
                                : now.portrait   ? now.wrap != 1 && pictures > 1
                                                 : now.wrap > 0 && pictures > now.wrap);
        if (now.captions && !now.spacingFollowsMargin && now.spacing < needed && inSpacing) {
            const bool yes = Chance(50);
            Expect(yes ? Click(QMessageBox::Yes, "Yes, set the spacing") : Click(QMessageBox::No, "No"));
            if (yes) {
                SoakState after = m_model.state;
                after.settings.spacing = needed;
                m_model.apply(after);
            }
        }
        m_previewOpen = !StripHasNoPixel();
        if (!m_previewOpen)
            Expect(Click(QMessageBox::Ok, "OK: the strip cannot be made"));
        // Now and then the composing is stopped as its Cancel stops it: no window then, unless
        // it was done before the stop came.
        const bool stop = m_previewOpen && Chance(15);
        Drive([stop] {
            CommandAction(kMenuPreview)->trigger();
            if (stop)
                StopRunningJob();
        });
        if (stop) {
            m_previewOpen = ThePreviewWindow() != nullptr;
            m_note += m_previewOpen ? QStringLiteral(", stopped too late") : QStringLiteral(", stopped");
        }
    }

    // Copy Image: the whole strip onto the clipboard (the next paste puts its own there first).
    void CopyImage()
    {
        m_note = QStringLiteral("copy image");
        if (StripHasNoPixel())
            Expect(Click(QMessageBox::Ok, "OK: the strip cannot be made"));
        Drive([] { CommandAction(kMenuCopyImage)->trigger(); });
    }

    QString SaveName()
    {
        // A few names again and again, so that some saves replace a file.
        static const char* kTypes[] = {"png", "webp", "jpg", "bmp"};
        // A transparent strip is offered only the types that keep alpha: another name gets the
        // offered type's extension added.
        const int types = qAlpha(m_model.state.settings.background) == 0 ? 2 : int(std::size(kTypes));
        return QDir(m_out).filePath(QStringLiteral("strip-%1.%2").arg(m_random.bounded(4)).arg(
            QLatin1String(kTypes[m_random.bounded(types)])));
    }

    // Save Image into the temporary folder, now and then stopped as its Cancel stops it.
    void SaveImage()
    {
        const bool stop = Chance(25);
        const QString path = stop ? QDir(m_out).filePath(QStringLiteral("stopped-%1.png").arg(++m_saves)) : SaveName();
        m_note = QStringLiteral("save %1%2").arg(QFileInfo(path).fileName(), stop ? QStringLiteral(", then stop") : QString());
        if (Chance(10)) {
            Expect(Reject("Cancel"));
            Drive([] { CommandAction(kMenuSaveImage)->trigger(); });
            return;
        }
        Expect(Choose(path));
        bool write = true;
        if (QFileInfo::exists(path)) {
            write = Chance(80);
            Expect(write ? Click(QMessageBox::Yes, "Yes, replace") : Click(QMessageBox::No, "No"));
            if (!write)
                Expect(Reject("Cancel the dialog shown again"));
        }
        if (write && StripHasNoPixel()) {
            // (Not stopped: a stop could come before the planning says so, or after.)
            Expect(Click(QMessageBox::Ok, "OK: the strip cannot be made"));
            write = false;
        }
        Drive([stop = stop && write] {
            CommandAction(kMenuSaveImage)->trigger();
            if (stop)
                StopRunningJob();
        });
        if (stop && write) {
            // Stopped in time or not, the file is there exactly when the work counts as saved.
            if (QFileInfo::exists(path))
                m_model.markStripSaved();
            m_note += QFileInfo::exists(path) ? QStringLiteral(" (saved before the stop)") : QStringLiteral(" (stopped)");
            return;
        }
        if (write)
            m_model.markStripSaved();
    }

    void SaveProject()
    {
        const QString path = QDir(m_out).filePath(QStringLiteral("work-%1.pictanza").arg(m_random.bounded(3)));
        m_note = QStringLiteral("save project %1").arg(QFileInfo(path).fileName());
        if (Chance(10)) {
            Expect(Reject("Cancel"));
        } else {
            Expect(Choose(path));
            bool write = true;
            if (QFileInfo::exists(path)) {
                write = Chance(80);
                Expect(write ? Click(QMessageBox::Yes, "Yes, replace") : Click(QMessageBox::No, "No"));
            }
            if (write) {
                m_model.projects[path] = AsProject(m_model.state);
                m_model.projectPath = path;
                m_model.markSaved();
            }
        }
        Drive([] { CommandAction(kMenuSaveProject)->trigger(); });
    }

    void OpenProject()
    {
        if (m_model.projects.empty())
            return SaveProject();
        auto it = m_model.projects.begin();
        std::advance(it, m_random.bounded(quint32(m_model.projects.size())));
        const QString path = it->first;
        const bool stop = Chance(20);
        m_note = QStringLiteral("open project %1%2").arg(QFileInfo(path).fileName(), stop ? QStringLiteral(", then stop") : QString());
        if (!MayReplace()) {
            Drive([] { CommandAction(kMenuOpenProject)->trigger(); });
            return;
        }
        if (Chance(10)) {
            Expect(Reject("Cancel"));
            Drive([] { CommandAction(kMenuOpenProject)->trigger(); });
            return;
        }
        Expect(Choose(path));
        const SoakState opened = m_model.projects[path];
        Drive([stop] {
            CommandAction(kMenuOpenProject)->trigger();
            if (stop)
                StopRunningJob();
        });
        // Stopped in time, the work stays as it was; otherwise it is the project.
        if (stop && !(MainDocument().projectPath() == path && MainDocument().undoStack().count() == 0)) {
            m_note += QStringLiteral(" (stopped)");
            return;
        }
        m_model.reset(Renumbered(opened));
        m_model.projectPath = path;
    }

    // What a project keeps: the filled zones (a free zone's caption and recorded size are not
    // part of the file's format) and every setting.
    static SoakState AsProject(SoakState state)
    {
        for (SoakZone& zone : state.zones) {
            if (zone.isFree())
                zone = SoakZone{};
        }
        return state;
    }

    // A project's pasted pictures come back as new pastes of the same pixels.
    SoakState Renumbered(SoakState state)
    {
        for (SoakZone& zone : state.zones) {
            if (zone.pasted) {
                zone.pasted = ++m_pasteSerial;
            }
        }
        return state;
    }

    void ConfirmWhenDrop()
    {
        m_note = QStringLiteral("Confirm when Drop");
        Drive([this] { ClickGadget(kGadgetConfirmDrop); });
    }

    static const std::vector<CommandKind>& Kinds()
    {
        // A new command is a row: its name, how often it comes, and its member.
        static const std::vector<CommandKind> kinds = {
            {"drop files", 12, &TestSoak::DropFiles},
            {"add file", 2, &TestSoak::AddFile},
            {"add pictures", 2, &TestSoak::AddPictures},
            {"move", 8, &TestSoak::MoveZone},
            {"move left or right", 4, &TestSoak::MovePicture},
            {"delete", 5, &TestSoak::DeleteZone},
            {"picture edit", 5, &TestSoak::EditPicture},
            {"caption", 6, &TestSoak::Caption},
            {"paste", 6, &TestSoak::Paste},
            {"setting", 10, &TestSoak::ToggleSetting},
            {"filename captions", 1, &TestSoak::FileNameCaptions},
            {"margin", 4, &TestSoak::TypeMargin},
            {"background", 2, &TestSoak::Background},
            {"wrap", 2, &TestSoak::WrapAfter},
            {"spacing", 2, &TestSoak::Spacing},
            {"rounded corners", 1, &TestSoak::RoundedCorners},
            {"header", 2, &TestSoak::Header},
            {"caption colour", 1, &TestSoak::CaptionColour},
            {"caption font", 1, &TestSoak::CaptionFont},
            {"canvas", 2, &TestSoak::Canvas},
            {"tile size", 2, &TestSoak::TileSize},
            {"layout", 3, &TestSoak::Layout},
            {"layout options", 1, &TestSoak::LayoutOptions},
            {"undo", 12, &TestSoak::Undo},
            {"redo", 6, &TestSoak::Redo},
            {"new image", 1, &TestSoak::NewImage},
            {"preview", 5, &TestSoak::Preview},
            {"copy image", 1, &TestSoak::CopyImage},
            {"save image", 2, &TestSoak::SaveImage},
            {"save project", 1, &TestSoak::SaveProject},
            {"open project", 1, &TestSoak::OpenProject},
            {"confirm when drop", 1, &TestSoak::ConfirmWhenDrop},
        };
        return kinds;
    }

    // PICTANZA_SOAK_SKIP="caption font,preview" leaves those kinds out, to find which one a fault
    // comes with.
    static int WeightOf(const CommandKind& kind)
    {
        static const QStringList skipped =
            QString::fromLocal8Bit(qgetenv("PICTANZA_SOAK_SKIP")).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return skipped.contains(QLatin1String(kind.name)) ? 0 : kind.weight;
    }

    const CommandKind& NextKind()
    {
        int total = 0;
        for (const CommandKind& kind : Kinds())
            total += WeightOf(kind);
        int pick = int(m_random.bounded(total));
        for (const CommandKind& kind : Kinds()) {
            if ((pick -= WeightOf(kind)) < 0)
                return kind;
        }
        return Kinds().back();
    }

    // --- Checks -----------------------------------------------------------------------------

    // Until nothing runs any more: the loads, their report, the jobs and what they post.
    void Settle()
    {
        for (int round = 0; round < 3; ++round) {
            QVERIFY(WaitForZoneLoads(MainDocument()));
            QVERIFY(WaitForJob());
            QCoreApplication::processEvents();
        }
    }

    QString Context() const
    {
        QString text = QStringLiteral("seed %1 (repeat: test_soak --seed %1 --commands %2); last commands:")
                           .arg(g_seed)
                           .arg(g_commands);
        for (const QString& line : m_recent)
            text += QStringLiteral("\n  ") + line;
        return text;
    }

    // The document the model predicts, field by field, so that a difference says where it is.
    QString DocumentDifference() const
    {
        const StripDocument& document = MainDocument();
        QStringList differences;
        for (int number = 1; number <= kSoakZones; ++number) {
            const DocumentZone& actual = document.zone(number);
            const SoakZone& expected = m_model.state.zone(number);
            SoakZone seen;
            seen.caption = actual.caption;
            seen.sized = actual.size;
            if (actual.isPasted()) {
                seen.pasted = expected.pasted ? expected.pasted : -1;
                seen.pastedColour = QImage::fromData(actual.pastedPng, "PNG").pixel(0, 0) | 0xff000000u;
            } else {
                seen.file = actual.file;
            }
            // The edits as the turn they make: rotated first, then mirrored.
            std::array<int, 4> turn = SoakZone{}.turn;
            for (int quarter = actual.edits.rotation / 90; quarter > 0; --quarter)
                turn = Turned(kTurnRight, turn);
            if (actual.edits.flip == PictureFlip::Horizontal)
                turn = Turned(kMirrorLeftRight, turn);
            else if (actual.edits.flip == PictureFlip::Vertical)
                turn = Turned(kMirrorTopBottom, turn);
            seen.turn = turn;
            if (!actual.edits.crop.isNull())
                differences << QStringLiteral("zone %1 has a crop").arg(number);
            if (!(seen == expected))
                differences << QStringLiteral("zone %1 is %2, expected %3").arg(number).arg(Describe(seen), Describe(expected));
            else if (!actual.isFree() && actual.thumbnail.isNull())
                differences << QStringLiteral("zone %1 has no thumbnail").arg(number);
            else if (actual.isFree() && !actual.thumbnail.isNull())
                differences << QStringLiteral("free zone %1 keeps a thumbnail").arg(number);
        }
        const SoakSettings& s = m_model.state.settings;
        StripSettings expected = m_firstSettings;
        expected.orientation = s.portrait ? Orientation::Portrait : Orientation::Landscape;
        expected.margin = s.margin;
        expected.background = s.background;
        expected.frames = s.frames;
        expected.captions = s.captions;
        expected.sameSize = s.sameSize;
        expected.alignment = Alignment(s.align);
        expected.captionScale = s.captionScale;
        expected.wrap = s.wrap;
        expected.spacingFollowsMargin = s.spacingFollowsMargin;
        // While it follows the margin the spacing's own number is not used (nor kept in projects).
        expected.spacing = s.spacingFollowsMargin ? document.settings().spacing : s.spacing;
        expected.header = s.header;
        expected.captionNames = s.fileNames ? CaptionNames::FileNames : CaptionNames::Off;
        expected.stitch = s.stitch;
        expected.shadow = s.shadow;
        expected.cornerRadius = s.cornerRadius;
        expected.captionColor = s.captionColour;
        expected.captionFont = s.captionFont;
        expected.canvas = CanvasSize{s.canvas, 0};
        expected.tile = s.tile;
        expected.tileMode = s.tileFill ? TileMode::Fill : TileMode::Fit;
        expected.layout = s.layout == 1 ? StripLayoutKind::Justified : s.layout == 2 ? StripLayoutKind::Fill : StripLayoutKind::Strip;
        expected.rowHeight = s.rowHeight;
        expected.rowLength = s.rowLength;
        expected.maxCrop = s.maxCrop;
        if (!(document.settings() == expected)) {
            const StripSettings& a = document.settings();
            differences << QStringLiteral("settings: margin %1/%2, orientation %3/%4, background %5/%6, wrap %7/%8, "
                                          "spacing %9/%10, header \"%11\"/\"%12\", caption scale %13/%14")
                               .arg(a.margin).arg(expected.margin)
                               .arg(int(a.orientation)).arg(int(expected.orientation))
                               .arg(a.background, 0, 16).arg(expected.background, 0, 16)
                               .arg(a.wrap).arg(expected.wrap)
                               .arg(a.spacingFollowsMargin ? -1 : a.spacing).arg(expected.spacingFollowsMargin ? -1 : expected.spacing)
                               .arg(a.header, expected.header)
                               .arg(a.captionScale).arg(expected.captionScale);
            differences << QStringLiteral("  frames %1/%2 captions %3/%4 same size %5/%6 align %7/%8 names %9/%10 stitch %11/%12")
                               .arg(a.frames).arg(expected.frames).arg(a.captions).arg(expected.captions)
                               .arg(a.sameSize).arg(expected.sameSize).arg(int(a.alignment)).arg(int(expected.alignment))
                               .arg(int(a.captionNames)).arg(int(expected.captionNames)).arg(a.stitch).arg(expected.stitch);
            differences << QStringLiteral("  shadow %1/%2 corners %3/%4 caption colour %5/%6 font \"%7\"/\"%8\"")
                               .arg(a.shadow).arg(expected.shadow).arg(a.cornerRadius).arg(expected.cornerRadius)
                               .arg(a.captionColor, 0, 16).arg(expected.captionColor, 0, 16)
                               .arg(a.captionFont, expected.captionFont);
            differences << QStringLiteral("  canvas %1x%2 (%3 dpi)/%4x%5, tile %6x%7 mode %8/%9x%10 mode %11, layout %12/%13, "
                                          "rows %14 %15 crop %16/%17 %18 %19")
                               .arg(a.canvas.size.width()).arg(a.canvas.size.height()).arg(a.canvas.dpi)
                               .arg(expected.canvas.size.width()).arg(expected.canvas.size.height())
                               .arg(a.tile.width()).arg(a.tile.height()).arg(int(a.tileMode))
                               .arg(expected.tile.width()).arg(expected.tile.height()).arg(int(expected.tileMode))
                               .arg(int(a.layout)).arg(int(expected.layout))
                               .arg(a.rowHeight).arg(a.rowLength).arg(a.maxCrop)
                               .arg(expected.rowHeight).arg(expected.rowLength).arg(expected.maxCrop);
        }
        if (document.undoStack().canUndo() != m_model.canUndo() || document.undoStack().canRedo() != m_model.canRedo())
            differences << QStringLiteral("undo/redo %1/%2, expected %3/%4")
                               .arg(document.undoStack().canUndo()).arg(document.undoStack().canRedo())
                               .arg(m_model.canUndo()).arg(m_model.canRedo());
        if (document.unsaved() != m_model.unsaved())
            differences << QStringLiteral("unsaved %1, expected %2").arg(document.unsaved()).arg(m_model.unsaved());
        if (document.projectPath() != m_model.projectPath)
            differences << QStringLiteral("project \"%1\", expected \"%2\"").arg(document.projectPath(), m_model.projectPath);
        if ((ThePreviewWindow() != nullptr) != m_previewOpen)
            differences << QStringLiteral("preview open %1, expected %2").arg(ThePreviewWindow() != nullptr).arg(m_previewOpen);
        return differences.join(QLatin1Char('\n'));
    }

    // No dialog is open or left behind, no menu is up.
    QString DialogsLeft() const
    {
        QStringList left;
        if (QWidget* modal = QApplication::activeModalWidget())
            left << QStringLiteral("a modal %1 \"%2\"").arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle());
        if (QWidget* popup = QApplication::activePopupWidget())
            left << QStringLiteral("a pop-up %1").arg(QLatin1String(popup->metaObject()->className()));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                left << QStringLiteral("a %1 \"%2\"%3").arg(QLatin1String(widget->metaObject()->className()),
                                                             widget->windowTitle(),
                                                             widget->isVisible() ? QStringLiteral(", shown") : QString());
        }
        return left.join(QStringLiteral(", "));
    }

    // Qt Test cuts long messages: the whole story goes to the error stream first.
    void Fail(const QString& what)
    {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(what), qPrintable(Context()));
        QFAIL(qPrintable(QStringLiteral("%1 (seed %2)").arg(what.left(600)).arg(g_seed)));
    }

    void Checkpoint(int done)
    {
        if (const QString difference = DocumentDifference(); !difference.isEmpty())
            return Fail(QStringLiteral("after %1 commands the document differs from the model:\n%2").arg(done).arg(difference));
        if (const QString left = DialogsLeft(); !left.isEmpty())
            return Fail(QStringLiteral("after %1 commands dialogs are left: %2").arg(done).arg(left));
        const qint64 resident = ResidentBytes();
        if (done == kMemoryBaselineAt)
            m_baseline = resident;
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer holds freed memory back on purpose: there its leak check at the end
        // speaks for memory.
        std::printf("soak: %d commands, %lld MiB resident, %d undo steps\n", done, resident >> 20,
                    MainDocument().undoStack().count());
        std::fflush(stdout);
#else
        // What malloc holds tells a leak (in use grows) from memory kept after it was freed.
        const struct mallinfo2 heap = mallinfo2();
        std::printf("soak: %d commands, %lld MiB resident (malloc: %lld MiB in use, %lld MiB free in its heaps), "
                    "%d undo steps\n",
                    done, resident >> 20, qint64(heap.uordblks + heap.hblkhd) >> 20, qint64(heap.fordblks) >> 20,
                    MainDocument().undoStack().count());
        std::fflush(stdout);
        if (m_baseline > 0 && done > kMemoryBaselineAt && resident - m_baseline > kMemoryGrowthLimit)
            Fail(QStringLiteral("resident memory grew by %1 MiB from %2 to %3 commands")
                     .arg((resident - m_baseline) >> 20)
                     .arg(kMemoryBaselineAt)
                     .arg(done));
#endif
    }

private slots:
    void longRunMatchesTheModel()
    {
        std::printf("soak: seed %u, %d commands\n", g_seed, g_commands);
        m_random.seed(g_seed);
        m_out = m_dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(m_out));
        const QString data = QStringLiteral(PICTANZA_TEST_DATA);
        for (const char* name : {"imageio/png-rgb.png", "imageio/png-grey.png", "imageio/png-rgba.png",
                                 "imageio/png-palette.png", "imageio/jpeg-rgb.jpg", "imageio/jpeg-cmyk.jpg",
                                 "imageio/jpeg-progressive.jpg", "imageio/bmp-rgb.bmp", "imageio/bmp-palette.bmp",
                                 "imageio/gif-interlaced.gif", "imageio/tga-type2.tga", "imageio/tiff-rgb.tif",
                                 "imageio/jp2-rgb.jp2", "imageio/heic-rgb.heic", "imageio/avif-rgb.avif",
                                 "imageio/jxl-lossy.jxl", "imageio/ico-png.ico"}) {
            m_pictures << data + QLatin1Char('/') + QLatin1String(name);
            QVERIFY2(QFileInfo::exists(m_pictures.back()), qPrintable(m_pictures.back()));
        }
        m_broken << data + QStringLiteral("/hostile/bmp-height-zero.bmp") << data + QStringLiteral("/hostile/cut-bmp-rgb-at-20.bmp");
        for (const QString& broken : m_broken)
            QVERIFY2(QFileInfo::exists(broken), qPrintable(broken));

        // The fixtures' sizes, from one drop of each onto a zone of its own; then the work starts anew.
        QVERIFY(m_pictures.size() <= kSoakZones);
        for (int i = 0; i < m_pictures.size(); ++i) {
            QVERIFY(::DropFiles(i + 1, {m_pictures[i]}));
            m_sizes[m_pictures[i]] = MainDocument().zone(i + 1).size;
            QVERIFY2(!m_sizes[m_pictures[i]].isEmpty(), qPrintable(m_pictures[i]));
        }
        DocumentState fresh;
        fresh.settings = MainDocument().settings();
        MainDocument().Reset(fresh);
        m_firstSettings = MainDocument().settings();
        // The saved strips are not handed to a viewer.
        ClickGadget(kGadgetViewAfterSave);
        QVERIFY(!MainDocument().options().viewAfterSave);
        Checkpoint(0);

        for (int done = 1; done <= g_commands; ++done) {
            const CommandKind& kind = NextKind();
            m_note = QString::fromLatin1(kind.name);
            m_expected.clear();
            m_driven = false;
            (this->*kind.run)();
            QVERIFY2(m_driven || QTest::currentTestFailed(), kind.name);
            m_recent.push_back(QStringLiteral("%1: %2").arg(done).arg(m_note));
            if (g_verbose)
                std::printf("%s\n", qPrintable(m_recent.back()));
            if (m_recent.size() > size_t(kRecentCommandsShown))
                m_recent.pop_front();
            if (QTest::currentTestFailed()) {
                std::fprintf(stderr, "%s\n", qPrintable(Context()));
                return;
            }
            if (done % g_checkEvery == 0 || done == g_commands) {
                Checkpoint(done);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

};

int main(int argc, char** argv)
{
    // --seed and --commands are the soak's own; the rest goes to Qt Test.
    std::vector<char*> rest;
    QByteArray seed = qgetenv("PICTANZA_SOAK_SEED");
    QByteArray commands = qgetenv("PICTANZA_SOAK_COMMANDS");
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if ((argument == "--seed" || argument == "--commands") && i + 1 < argc) {
            (argument == "--seed" ? seed : commands) = QByteArray(argv[++i]);
            continue;
        }
        rest.push_back(argv[i]);
    }
    g_verbose = !qgetenv("PICTANZA_SOAK_VERBOSE").isEmpty();
    if (const int every = qEnvironmentVariableIntValue("PICTANZA_SOAK_CHECK_EVERY"); every > 0)
        g_checkEvery = every;
    g_seed = seed.isEmpty() ? quint32(QDateTime::currentMSecsSinceEpoch()) : seed.toUInt();
    if (!commands.isEmpty())
        g_commands = commands.toInt();
    // The recent projects' list goes to a folder of the run's own, not the user's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    int restCount = int(rest.size());
    QApplication app(restCount, rest.data());
    TestSoak test;
    return QTest::qExec(&test, restCount, rest.data());
}

#include "test_soak.moc"
