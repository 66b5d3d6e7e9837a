// Saves the strip of the pictures named on the command line from the window, as Ctrl+S does: the
// program is started offscreen in this process, the pictures are put into its zones, and the save
// dialog is answered with OUTPUT (its extension chooses the type). Prints the seconds from the
// dialog's Save button to the file being written, the window's whole save: planning, drawing,
// encoding and the atomic write.
// Usage: window_save_bench OUTPUT.(jpg|png|bmp) PICTURE...
#include "base/numbers.h"
#include "document/strip_document.h"
#include "preview/save_strip.h"
#include "shell/lifecycle.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: window_save_bench OUTPUT.(jpg|png|bmp) PICTURE...\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    PrepareProgram();
    StartUp({});
    StripDocument* document = DocumentOf(TheMainWindow());
    if (!document)
        return 1;

    // The pictures as loaded zones: their files and sizes (the thumbnails play no part in a save).
    DocumentState after = document->state();
    for (int i = 2; i < argc && i - 1 <= ZoneCount; ++i) {
        DocumentZone& zone = after.zone(i - 1);
        zone.file = QString::fromLocal8Bit(argv[i]);
        zone.size = QImageReader(zone.file).size();
    }
    document->Apply(QStringLiteral("Load Pictures"), after);
    if (QAbstractButton* view = TheMainWindow()->gadgets().viewAfterSave; view && view->isChecked())
        view->click();  // no viewer

    // Answers the save dialog as soon as it is up, and starts the clock with its Save button.
    const QString output = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer clock;
    QTimer answer;
    answer.setInterval(2);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!name || !buttons)
            return;
        answer.stop();
        name->setText(output);
        clock.start();
        buttons->button(QDialogButtonBox::Save)->click();
    });
    answer.start();
    // The save runs in its job from the event loop, and ends it.
    bool saved = false;
    double seconds = 0;
    QTimer::singleShot(0, [&] {
        SaveStrip(*document, [&](bool written) {
            saved = written;
            seconds = double(clock.nsecsElapsed()) / 1e9;
            QCoreApplication::exit(0);
        });
    });
    QApplication::exec();
    ShutDown();
    if (!saved) {
        std::fputs("window_save_bench: the strip was not saved\n", stderr);
        return 1;
    }
    std::printf("%.3f\n", seconds);
    return 0;
}
