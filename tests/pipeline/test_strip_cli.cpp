// pictanza-strip: its argument parser by table, and the built tool run end to end.
#include "support/failure_text.h"
#include "pictanza-strip/strip_arguments.h"
#include "pictanza-strip/strip_progress.h"
#include "imageio/decode.h"
#include "strip_test_pictures.h"
#include "support/strip_tool_run.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

namespace {

// One line that says everything the parser decided, so a table row can state it whole.
QString Describe(const ParsedStripArguments& p)
{
    // Help is tested first and version second, and both return before the command is looked at, so
    // rows for them need no output or picture. A command line that sets help therefore always
    // describes as the single word "help".
    if (p.help)
        return QStringLiteral("help");
    if (p.version)
        return QStringLiteral("version");
    const StripCommand& c = p.command;
    // Indexed by the numeric value of the output type, so the words must stand in the same order
    // as the enumerators. Adding or moving an output type means changing this array too, or the
    // rows get the wrong word or a read past its end.
    const char* types[] = {"jpeg", "png", "bmp", "webp", "webp-lossless", "pdf", "pdf-lossless"};
    QStringList pictures;
    // A caption is joined to its file with a colon, as in "a.jpg:Hello world". A picture with an
    // empty caption reads the same as one with none.
    for (const StripPicture& picture : c.pictures)
        pictures << (picture.caption.isEmpty() ? picture.file : picture.file + QLatin1Char(':') + picture.caption);
    // The options that change the pictures' sizes and places, only when they are not the default.
    const char* alignments[] = {"", " center", " end"};
    // The empty first word means value 0 adds nothing to the line. The same holds for the
    // alignments above, and both arrays depend on the order of their enumerators.
    const char* names[] = {"", " names", " numbers"};
    // Each part carries its own leading space and is empty at its default, so a plain command adds
    // nothing between the colour and " q=". Wrap, split, every and caption size count 0 as not
    // given. Spacing is shown by its flag instead, because 0 and negative numbers are real
    // spacings.
    const QString sizing = QStringLiteral("%1%2%3%4%5%6%7%8%9")
        .arg(c.settings.sameSize ? " same-size" : "")
        .arg(alignments[int(c.settings.alignment)])
        .arg(c.settings.captionPixels ? QStringLiteral(" caption=%1px").arg(c.settings.captionPixels) : QString())
        .arg(c.fit ? " fit" : "")
        .arg(c.settings.wrap ? QStringLiteral(" wrap=%1").arg(c.settings.wrap) : QString())
        .arg(c.settings.spacingFollowsMargin ? QString() : QStringLiteral(" spacing=%1").arg(c.settings.spacing))
        .arg(c.splitLength ? QStringLiteral(" split=%1").arg(c.splitLength) : QString())
        .arg(c.every ? QStringLiteral(" every=%1").arg(c.every) : QString())
        .arg(names[int(c.settings.captionNames)])
        + (c.settings.header.isEmpty() ? QString() : QStringLiteral(" header='%1'").arg(c.settings.header));
    // The type, output and pictures go in through one call that fills its three markers in a
    // single pass, so a percent sign in a file name is not taken for another marker. The colour is
    // printed as #rrggbb whatever way it was given, which is why "navy" is expected as #000080.
    return QStringLiteral("%1 m=%2 bg=%3%4%5%6 q=%7 %8 %9 [%10]")
        .arg(c.settings.orientation == Orientation::Portrait ? "portrait" : "landscape")
        .arg(c.settings.margin)
        .arg(QColor(c.settings.background).name())
        .arg(c.settings.frames ? " frames" : "")
        .arg(c.settings.captions ? " captions" : "")
        .arg(sizing)
        .arg(c.jpegQuality)
        .arg(types[int(c.type)], c.output, pictures.join(QStringLiteral(", ")))
        + (c.quiet ? " quiet" : "");
}

// What the terminal at `master` received, waiting up to a second for `expected` bytes.
QByteArray ReadTerminal(int master, qsizetype expected)
{
    // The result can be shorter than expected after a timeout or a failed read, and longer when
    // more bytes had already arrived, since a read takes up to 4096 at once. Callers compare the
    // whole array, so both cases show up as a difference.
    QByteArray received;
    pollfd ready{master, POLLIN, 0};
    // The 1000 ms apply to each wait, starting again after every chunk that arrives. The loop ends
    // as soon as enough bytes are there, so a passing comparison does not wait out the time.
    while (received.size() < expected && poll(&ready, 1, 1000) > 0) {
        char buffer[4096];
        // The caller sets the master end non-blocking, so this read cannot hang. Zero or an error
        // ends the loop and keeps what was received so far.
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}

using Run = StripToolRun;

}  // namespace

// Qt Test runs initTestCase first, then the other private slots in the order they are declared,
// calling a slot once for each row of the slot with the same name plus _data. The parser and
// progress tests call the functions directly, while the others start the built tool through Strip
// and inspect exit code, output streams and files. They all share one temporary folder and nothing
// is deleted between tests, so a new test needs file names of its own, above all when it checks
// that a file does not exist.
class TestStripCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The sizes expected below follow from these two pictures. With the default margin of 10, red
    // and blue side by side make 10 + 30 + 10 + 20 + 10 = 80 by 10 + 20 + 10 = 40, and one above
    // the other 50 by 10 + 20 + 10 + 10 + 10 = 60.
    QString red;   // 30 x 20
    QString blue;  // 20 x 10
    // qRgb gives full opacity, so these values can be compared directly with what QImage::pixel
    // returns for an opaque strip.
    const QRgb kRed = qRgb(220, 20, 20);
    const QRgb kBlue = qRgb(20, 20, 220);

    // The default environment is read again at each call, as default arguments are evaluated by
    // the caller. A test that needs another one passes its own changed copy.
    Run Strip(const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        // The temporary folder goes along with the arguments, so relative names such as "out.png"
        // or "red.png" refer to files there, and Out finds what the tool wrote.
        return RunStripTool(arguments, dir.path(), env);
    }

    // Only builds the path, so it also serves for files that must not exist. The name has to be
    // relative, since QTemporaryDir::filePath does not accept absolute ones.
    QString Out(const QString& name) const { return dir.filePath(name); }

    // A picture whose JPEG is much larger at quality 100 than at 10.
    QString NoisyPicture()
    {
        // Red moves by 37 from one pixel to the next and green and blue jump as well, which leaves
        // fine detail that low JPEG quality throws away. The picture is the same on every call, so
        // writing noisy.png again from a second test changes nothing.
        QImage noisy(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                noisy.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
        return WritePicture(dir.path(), QStringLiteral("noisy.png"), noisy);
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips them all, so the others can
    // rely on both pictures being there.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        red = WriteSolidPicture(dir.path(), QStringLiteral("red.png"), QSize(30, 20), kRed);
        blue = WriteSolidPicture(dir.path(), QStringLiteral("blue.png"), QSize(20, 10), kBlue);
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
    }

    // Each row pairs the arguments, without the program's name, with the exact text Describe must
    // return. The files named here are not created, because parsing does not need them.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("result");

        // Pins the defaults that the other rows repeat: side by side, margin 10, white, quality
        // 70. The type comes from the extension of the output, not from that of the picture.
        QTest::newRow("defaults") << QStringList{"-o", "s.png", "a.jpg"}
                                  << "landscape m=10 bg=#ffffff q=70 png s.png [a.jpg]";
        // The extension is matched without regard to case, while the output name keeps its
        // spelling. One caption is enough to turn captions on, and it belongs to a.jpg alone, so
        // b.png stands bare.
        QTest::newRow("every option") << QStringList{"--portrait", "--margin", "25", "--background", "#102030",
                                                     "--frames", "--quality", "90", "-o", "s.JPEG",
                                                     "--caption", "Hello world", "a.jpg", "b.png"}
                                      << "portrait m=25 bg=#102030 frames captions q=90 jpeg s.JPEG [a.jpg:Hello world, b.png]";
        // A word right after an option that takes a value is that value even if it starts with a
        // dash, so -5 is a margin and not an unknown option.
        QTest::newRow("options after pictures") << QStringList{"a.jpg", "-o", "s.bmp", "--margin", "-5"}
                                                << "landscape m=-5 bg=#ffffff q=70 bmp s.bmp [a.jpg]";
        QTest::newRow("colour name") << QStringList{"--background", "navy", "-o", "s.png", "a"}
                                     << "landscape m=10 bg=#000080 q=70 png s.png [a]";
        // A caption is used up by the picture that follows it, so b gets none although it comes
        // after "one".
        QTest::newRow("caption for the next picture only")
            << QStringList{"-o", "s.png", "--caption", "one", "a", "b", "--caption", "three", "c"}
            << "landscape m=10 bg=#ffffff captions q=70 png s.png [a:one, b, c:three]";
        QTest::newRow("later value wins") << QStringList{"--margin", "5", "--margin", "7", "-o", "s.png", "-o", "t.bmp", "a"}
                                          << "landscape m=7 bg=#ffffff q=70 bmp t.bmp [a]";
        // Only the first "--" ends the options. The second one is an ordinary picture name.
        QTest::newRow("-- ends options") << QStringList{"-o", "s.png", "--", "-x.jpg", "--frames", "--"}
                                         << "landscape m=10 bg=#ffffff q=70 png s.png [-x.jpg, --frames, --]";
        // A caption still waiting for its picture survives the "--" and goes to the first name
        // after it.
        QTest::newRow("caption across --") << QStringList{"-o", "s.png", "--caption", "dash", "--", "-x.jpg"}
                                           << "landscape m=10 bg=#ffffff captions q=70 png s.png [-x.jpg:dash]";
        // Shows three values that look like options: the lowest int as margin, "--frames" as
        // caption text and "-.png" as output. The expected line has no " frames", which proves the
        // caption did not switch frames on.
        QTest::newRow("option-like values") << QStringList{"--margin", "-2147483648", "--caption", "--frames", "-o", "-.png", "a"}
                                            << "landscape m=-2147483648 bg=#ffffff captions q=70 png -.png [a:--frames]";
        QTest::newRow("lone dash is a picture") << QStringList{"-o", "s.png", "-"}
                                                << "landscape m=10 bg=#ffffff q=70 png s.png [-]";
        // Both ends of the range pass in one row. The later value wins, so only 100 is visible,
        // but a refused 0 would make the row fail with an error.
        QTest::newRow("quality bounds") << QStringList{"--quality", "0", "--quality", "100", "-o", "s.jpg", "a"}
                                        << "landscape m=10 bg=#ffffff q=100 jpeg s.jpg [a]";
        QTest::newRow("pdf") << QStringList{"-o", "album.Pdf", "a"} << "landscape m=10 bg=#ffffff q=70 pdf album.Pdf [a]";
        // Here --lossless comes before the output name and in the next row after it, so the type
        // can be settled only once the whole line is read.
        QTest::newRow("lossless pdf") << QStringList{"--lossless", "-o", "album.pdf", "a"}
                                      << "landscape m=10 bg=#ffffff q=70 pdf-lossless album.pdf [a]";
        QTest::newRow("lossless webp") << QStringList{"-o", "s.webp", "a", "--lossless"}
                                       << "landscape m=10 bg=#ffffff q=70 webp-lossless s.webp [a]";
        QTest::newRow("quiet") << QStringList{"--quiet", "-o", "s.png", "a"}
                               << "landscape m=10 bg=#ffffff q=70 png s.png [a] quiet";
        // "bottom" for pictures side by side and "right" for pictures one above the other both
        // become the same "end" alignment.
        QTest::newRow("sizes and places") << QStringList{"--same-size", "--align", "bottom", "--caption-size", "44",
                                                         "--fit", "-o", "s.jpg", "a"}
                                          << "landscape m=10 bg=#ffffff same-size end caption=44px fit q=70 jpeg s.jpg [a]";
        // --align stands before --portrait, so whether "right" applies cannot be decided at the
        // moment it is read.
        QTest::newRow("align down") << QStringList{"--align", "right", "--portrait", "-o", "s.png", "a"}
                                    << "portrait m=10 bg=#ffffff end q=70 png s.png [a]";
        QTest::newRow("center either way") << QStringList{"--portrait", "--align", "center", "-o", "s.png", "a"}
                                           << "portrait m=10 bg=#ffffff center q=70 png s.png [a]";
        // 65500 is the longest page accepted, and parseErrors_data refuses 65501. The header
        // begins with dashes and is still taken as a value.
        QTest::newRow("grids and pages") << QStringList{"--wrap", "4", "--spacing", "-3", "--split", "65500", "--every",
                                                        "12", "--header", "--Day 1--", "-o", "s.png", "a"}
            << "landscape m=10 bg=#ffffff wrap=4 spacing=-3 split=65500 every=12 header='--Day 1--' q=70 png s.png [a]";
        // Giving --spacing stops it from following the margin even when the number is 0, so it is
        // printed. A wrap of 0 is the same as none and is not.
        QTest::newRow("spacing 0 is set, wrap 0 never wraps") << QStringList{"--spacing", "0", "--wrap", "0", "-o", "s.png", "a"}
            << "landscape m=10 bg=#ffffff spacing=0 q=70 png s.png [a]";
        // Asking for names or numbers also turns captions on, although no --caption is given.
        QTest::newRow("names as captions") << QStringList{"--caption-names", "-o", "s.png", "a"}
            << "landscape m=10 bg=#ffffff captions names q=70 png s.png [a]";
        QTest::newRow("numbers as captions") << QStringList{"--caption-names=number", "-o", "s.png", "a"}
            << "landscape m=10 bg=#ffffff captions numbers q=70 png s.png [a]";
        QTest::newRow("help") << QStringList{"--help"} << "help";
        // Help wins over the unknown option after it, which is not reported. The version row below
        // does the same without any output file.
        QTest::newRow("help among others") << QStringList{"-o", "s.png", "-h", "--bogus"} << "help";
        QTest::newRow("version") << QStringList{"--version"} << "version";
        QTest::newRow("version among others") << QStringList{"a.jpg", "--version", "--bogus"} << "version";
        // After "--" even this word is a picture name, so the run is a normal one and not a
        // request for the version.
        QTest::newRow("--version after --") << QStringList{"-o", "s.png", "--", "--version"}
                                            << "landscape m=10 bg=#ffffff q=70 png s.png [--version]";
        QTest::newRow("--help after --") << QStringList{"-o", "s.png", "--", "--help"}
                                         << "landscape m=10 bg=#ffffff q=70 png s.png [--help]";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, result);
        const ParsedStripArguments p = ParseStripArguments(arguments);
        // Checked before describing, so a row that is wrongly refused fails with the parser's own
        // message instead of a long difference between two lines.
        QVERIFY2(p.ok(), qPrintable(p.error));
        QCOMPARE(Describe(p), result);
    }

    void parseErrors_data()
    {
        // Each row breaks one rule and otherwise tends to be a usable command line, so that the
        // expected message is the one that comes up. The text needs to be only a part of the
        // message.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");  // a part of the message

        // Both the output and the pictures are missing here, and the missing output is the one
        // reported.
        QTest::newRow("nothing") << QStringList{} << "no output file";
        QTest::newRow("no output") << QStringList{"a.jpg"} << "no output file";
        QTest::newRow("no picture") << QStringList{"-o", "s.png"} << "no picture";
        QTest::newRow("unknown long option") << QStringList{"--bogus", "-o", "s.png", "a"} << "unknown option '--bogus'";
        // The whole word is quoted back. A dash followed by letters is not split into
        // single-letter options.
        QTest::newRow("unknown short option") << QStringList{"-o", "s.png", "-x.jpg"} << "unknown option '-x.jpg'";
        // A Qt GUI application would take -platform and its value for itself. The tool's parser
        // has to refuse it like any other unknown option.
        QTest::newRow("Qt's own option") << QStringList{"-platform", "xcb", "-o", "s.png", "a"} << "unknown option '-platform'";
        QTest::newRow("margin without value") << QStringList{"-o", "s.png", "a", "--margin"} << "--margin needs a value";
        QTest::newRow("-o without value") << QStringList{"a", "-o"} << "-o needs a value";
        QTest::newRow("margin with letters") << QStringList{"--margin", "12px", "-o", "s.png", "a"} << "bad margin '12px'";
        // One more than the largest int, 2147483647, so the number has to be refused and not
        // wrapped round to a negative margin.
        QTest::newRow("margin past int") << QStringList{"--margin", "2147483648", "-o", "s.png", "a"} << "bad margin";
        QTest::newRow("margin empty") << QStringList{"--margin", "", "-o", "s.png", "a"} << "bad margin";
        QTest::newRow("quality 101") << QStringList{"--quality", "101", "-o", "s.jpg", "a"} << "bad quality '101'";
        QTest::newRow("quality -1") << QStringList{"--quality", "-1", "-o", "s.jpg", "a"} << "bad quality";
        QTest::newRow("quality word") << QStringList{"--quality", "high", "-o", "s.jpg", "a"} << "bad quality";
        // Describe prints no caption size when the setting is 0, so 0 stands for "not given" and
        // cannot be a size someone asks for.
        QTest::newRow("caption size 0") << QStringList{"--caption-size", "0", "-o", "s.png", "a"} << "bad caption size '0'";
        QTest::newRow("caption size 1001") << QStringList{"--caption-size", "1001", "-o", "s.png", "a"} << "bad caption size";
        QTest::newRow("align nowhere") << QStringList{"--align", "middle", "-o", "s.png", "a"} << "bad alignment 'middle'";
        // The message depends on the direction of the strip. Pictures side by side can be moved
        // only up and down, so "left" is answered with the three words that fit.
        QTest::newRow("left across") << QStringList{"--align", "left", "-o", "s.png", "a"}
                                     << "--align left does not apply to pictures side by side: give top, center or bottom";
        // --portrait comes last, after "top" was already accepted as a word. The check of
        // alignment against direction therefore has to wait for the end of the line.
        QTest::newRow("top down") << QStringList{"--align", "top", "-o", "s.png", "a", "--portrait"}
                                  << "--align top does not apply to a strip made with --portrait";
        // Wrap accepts 0, meaning no wrapping, but nothing below it. Spacing differs, as
        // parse_data has a row with -3.
        QTest::newRow("wrap negative") << QStringList{"--wrap", "-1", "-o", "s.png", "a"} << "bad wrap '-1'";
        QTest::newRow("spacing with letters") << QStringList{"--spacing", "4px", "-o", "s.png", "a"} << "bad spacing '4px'";
        QTest::newRow("split 0") << QStringList{"--split", "0", "-o", "s.png", "a"} << "bad page length '0'";
        QTest::newRow("split past a side") << QStringList{"--split", "65501", "-o", "s.png", "a"} << "bad page length";
        QTest::newRow("every 0") << QStringList{"--every", "0", "-o", "s.png", "a"} << "bad batch size '0'";
        QTest::newRow("header without value") << QStringList{"-o", "s.png", "a", "--header"} << "--header needs a value";
        // The part after the equals sign belongs to the option's name, so a kind that does not
        // exist is an unknown option and not a bad value.
        QTest::newRow("caption names, unknown kind") << QStringList{"--caption-names=size", "-o", "s.png", "a"}
            << "unknown option '--caption-names=size'";
        QTest::newRow("colour unknown") << QStringList{"--background", "notacolour", "-o", "s.png", "a"} << "bad colour";
        // Five hex digits match none of the forms QColor reads, which include #rgb and #rrggbb.
        QTest::newRow("colour short hex") << QStringList{"--background", "#12345", "-o", "s.png", "a"} << "bad colour";
        // Qt knows "transparent" as a colour name, so it passes as a colour and needs a check and
        // a message of its own.
        QTest::newRow("colour transparent") << QStringList{"--background", "transparent", "-o", "s.png", "a"}
                                            << "cannot be transparent";
        QTest::newRow("output type unknown") << QStringList{"-o", "s.gif", "a"} << "must end in .jpg, .jpeg, .png, .bmp, .webp or .pdf";
        QTest::newRow("lossless png") << QStringList{"--lossless", "-o", "s.png", "a"}
                                      << "--lossless applies to WebP and PDF output only: give -o OUTPUT.webp or -o OUTPUT.pdf";
        QTest::newRow("output without extension") << QStringList{"-o", "strip", "a"} << "must end in";
        // A caption still waiting when the line ends is an error, not something dropped in
        // silence. The message quotes it so that the user can find it.
        QTest::newRow("caption without picture") << QStringList{"-o", "s.png", "a", "--caption", "x"}
                                                 << "--caption 'x' has no picture after it";
    }

    void parseErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const ParsedStripArguments p = ParseStripArguments(arguments);
        QVERIFY(!p.ok());
        // On failure the message the parser did give is printed, which shows at once whether the
        // wording or the whole decision changed.
        QVERIFY2(p.error.contains(error), qPrintable(p.error));
    }

    void progressLine_data()
    {
        QTest::addColumn<QList<int>>("counts");  // pictures decoded and in all, rows written and in all
        QTest::addColumn<QString>("line");
        QTest::newRow("start") << QList<int>{0, 12, 0, 1940} << "Decoded 0 of 12 pictures, written 0%";
        // 1939 of 1940 rows is 99.9 percent. Rounding down keeps 100% for the moment when the last
        // row is written.
        QTest::newRow("rounded down") << QList<int>{12, 12, 1939, 1940} << "Decoded 12 of 12 pictures, written 99%";
        QTest::newRow("done") << QList<int>{12, 12, 1940, 1940} << "Decoded 12 of 12 pictures, written 100%";
        // The total of rows can still be 0 while pictures are being decoded. That must give 0% and
        // not a division by zero.
        QTest::newRow("no rows yet known") << QList<int>{3, 25, 0, 0} << "Decoded 3 of 25 pictures, written 0%";
        // 2,000,000,000 times 100 does not fit in an int, so the percentage has to be computed in
        // a wider type. The exact value is 95.2, rounded down to 95.
        QTest::newRow("rows past 2^31 / 100") << QList<int>{1, 1, 2000000000, 2100000000}
                                              << "Decoded 1 of 1 pictures, written 95%";
    }

    void progressLine()
    {
        QFETCH(QList<int>, counts);
        QFETCH(QString, line);
        QCOMPARE(StripProgressLine(counts[0], counts[1], counts[2], counts[3]), line);
    }

    // Shown on a terminal only, redrawn in place and wiped at the end; never on a pipe or a file,
    // never when quiet, and not before the delay.
    void progressOnlyOnATerminal()
    {
        int master = -1;
        int slave = -1;
        // The slave end acts as the terminal the tool would write to, and the master end returns
        // what arrived there, which lets the test compare the exact bytes.
        QVERIFY(openpty(&master, &slave, nullptr, nullptr, nullptr) == 0);
        // Lets the read in ReadTerminal return at once when there is nothing, so a missing line
        // makes the test fail and not hang.
        fcntl(master, F_SETFL, O_NONBLOCK);
        // The stream takes over the descriptor, so fclose at the end closes it and close(slave)
        // must not be called as well. The write end of the pipe below is handled the same way.
        std::FILE* terminal = fdopen(slave, "w");
        std::FILE* file = std::tmpfile();
        int pipeEnds[2];
        QVERIFY(terminal && file && pipe(pipeEnds) == 0);
        std::FILE* pipeStream = fdopen(pipeEnds[1], "w");

        // Progress is wanted in just the first of these four cases: a terminal, and not quiet.
        // Quiet wins even on a terminal.
        QVERIFY(StripProgressWanted(terminal, false));
        QVERIFY(!StripProgressWanted(terminal, true));
        QVERIFY(!StripProgressWanted(file, false));
        QVERIFY(!StripProgressWanted(pipeStream, false));

        {
            // With no delay the first call draws at once. The braces matter, because the line is
            // wiped when the object is destroyed, and the comparison after them expects those
            // bytes too.
            StripProgress progress(terminal, true, std::chrono::milliseconds(0));
            progress.Pictures(3, 12);
            progress.Rows(97, 100);
            progress.Rows(100, 100);
            progress.Pictures(12, 12);
            progress.Rows(100, 100);  // the same line again: nothing drawn
            progress.Rows(0, 100);    // shorter: spaces cover the end of the longer line
        }
        // Pictures and rows are remembered apart, so each call redraws the whole line with the
        // last value of the other. The longest line has 39 characters and the last one 37, hence
        // two spaces after "0%". The wipe then needs only 37, as the other two columns are already
        // blank.
        const QByteArray expected = "\rDecoded 3 of 12 pictures, written 0%"
                                    "\rDecoded 3 of 12 pictures, written 97%"
                                    "\rDecoded 3 of 12 pictures, written 100%"
                                    "\rDecoded 12 of 12 pictures, written 100%"
                                    "\rDecoded 12 of 12 pictures, written 0%  "
                                    "\r" + QByteArray(37, ' ') + "\r";
        QCOMPARE(ReadTerminal(master, expected.size()), expected);

        {
            // One object waits an hour before drawing, the other is switched off. Neither draws,
            // so neither may send the wiping spaces when it ends.
            StripProgress later(terminal, true, std::chrono::hours(1));
            later.Pictures(1, 2);
            StripProgress off(terminal, false, std::chrono::milliseconds(0));
            off.Pictures(1, 2);
        }
        // Asks for one byte that must not come, so this line takes the full second when the test
        // passes.
        QCOMPARE(ReadTerminal(master, 1), QByteArray());

        std::fclose(terminal);
        std::fclose(file);
        std::fclose(pipeStream);
        close(pipeEnds[0]);
        close(master);
    }

    // --every: one strip for each N pictures, the last holding the rest, named like pages; with
    // --split each strip's pages after its own number. Numbers as captions start again at 1.
    void batches()
    {
        // Five pictures in twos give red and blue, red and blue again, then red alone. The checks
        // on the third strip and on the numbering rely on this order.
        const QStringList five{red, blue, red, blue, red};
        const Run run = Strip(QStringList{"--every", "2", "-o", "batch.png"} + five);
        QCOMPARE(run.exitCode, 0);
        // The size line of a strip comes before the name of its file. The last strip holds one red
        // picture: 10 + 30 + 10 = 50 wide and 40 high.
        QCOMPARE(run.out, QStringLiteral("Full image size: 80 x 40\nbatch-1.png\nFull image size: 80 x 40\n"
                                         "batch-2.png\nFull image size: 50 x 40\nbatch-3.png\n"));
        QCOMPARE(QImage(Out("batch-3.png")).size(), QSize(50, 40));
        // With more than one strip each file has a number, and the name given to -o is not used
        // itself.
        QVERIFY(!QFileInfo::exists(Out("batch.png")));

        // One batch keeps OUTPUT's name.
        QCOMPARE(Strip({"--every", "5", "-o", "one.png", red, blue}).out, QStringLiteral("Full image size: 80 x 40\n"));
        // Two pictures fit in a batch of five, so there is one strip. It has no number, and its
        // file name is not listed after the size.
        QVERIFY(QFileInfo::exists(Out("one.png")));

        // Down, 2 pictures a strip (20 + 10 high, 60 with margins), pages of at most 45 rows cut in
        // the middle of the gap between the two; the last strip, 40 high, is one page.
        const Run split = Strip(QStringList{"--portrait", "--every", "2", "--split", "45", "-o", "b.bmp"} + five);
        QCOMPARE(split.exitCode, 0);
        // The first number is the strip and the second the page. The third strip has a single
        // page, so it gets only its own number: b-3.bmp.
        QCOMPARE(split.out, QStringLiteral("Full image size: 50 x 60\nb-1-1.bmp\nb-1-2.bmp\n"
                                           "Full image size: 50 x 60\nb-2-1.bmp\nb-2-2.bmp\n"
                                           "Full image size: 50 x 40\nb-3.bmp\n"));
        // Red ends at row 30 and blue starts at row 40, so the cut falls at 35 and leaves pages of
        // 35 and 25 rows. Cutting at the full 45 would go through the blue picture.
        QCOMPARE(QImage(Out("b-1-1.bmp")).size(), QSize(50, 35));
        QCOMPARE(QImage(Out("b-1-2.bmp")).size(), QSize(50, 25));

        const Run numbered = Strip(QStringList{"--caption-names=number", "--margin", "24", "--every", "2", "-o", "n.png"} + five);
        QCOMPARE(numbered.exitCode, 0);
        // The second batch is red and blue, so a run with those two alone must give the same
        // image. If the numbers went on to 3 and 4 across batches, the captions would differ.
        QCOMPARE(Strip({"--caption-names=number", "--margin", "24", "-o", "n-alone.png", red, blue}).exitCode, 0);
        QCOMPARE(QImage(Out("n-2.png")), QImage(Out("n-alone.png")));
        // The same strip without captions has to look different. Otherwise the comparison above
        // would also pass if no numbers were drawn.
        QCOMPARE(Strip({"--margin", "24", "-o", "n-plain.png", red, blue}).exitCode, 0);
        QVERIFY(QImage(Out("n-2.png")) != QImage(Out("n-plain.png")));
    }

    // A batch that cannot be made stops the run before any file is written.
    void batchesCheckedFirst()
    {
        // With one picture to a strip, the first batch is fine and the second is missing. The
        // first file must not exist either, so reading is checked for all batches before writing
        // begins.
        const Run run = Strip({"--every", "1", "-o", "checked.png", red, Out("nothing here.png")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("cannot read"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(Out("checked-1.png")));
    }

    // Runs without any display: QT_QPA_PLATFORM and DISPLAY are taken away.
    void writesPng()
    {
        // A copy of the whole environment with three names taken out, so what else the tool needs
        // to start, such as library paths, stays as it is.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Run run = Strip({"--margin", "5", "--background", "#102030", "-o", "out.png", red, blue}, env);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Full image size: 65 x 30\n"));
        // Only the tool's own messages, which begin with its name, count as a failure here.
        // Warnings from libraries on the error stream are let through.
        QVERIFY2(!run.err.contains(QLatin1String("pictanza-strip")), qPrintable(run.err));

        const QImage strip(Out(QStringLiteral("out.png")));
        // 5 + 30 + 5 + 20 + 5 = 65 wide and 5 + 20 + 5 = 30 high.
        QCOMPARE(strip.size(), QSize(65, 30));
        QCOMPARE(strip.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
        // Red covers columns 5 to 34 and rows 5 to 24, so this pixel and the next are its opposite
        // corners. Blue starts at column 40 and ends at row 14, which makes row 15 the first one
        // of background below it. PNG keeps colours exactly, so no tolerance is needed.
        QCOMPARE(strip.pixel(5, 5), kRed);
        QCOMPARE(strip.pixel(34, 24), kRed);
        QCOMPARE(strip.pixel(40, 5), kBlue);
        QCOMPARE(strip.pixel(40, 15), qRgb(0x10, 0x20, 0x30));  // below the lower picture
    }

    // The extension picks the encoder; the file's first bytes show which one wrote it.
    void outputTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("jpg") << "t.jpg" << QByteArray("\xff\xd8\xff");
        QTest::newRow("JPEG upper case") << "t.JPEG" << QByteArray("\xff\xd8\xff");
        // A hex escape in C++ goes on for as long as hex digits follow. P is not one, so the byte
        // 0x89 ends where it should.
        QTest::newRow("png") << "t.png" << QByteArray("\x89PNG");
        QTest::newRow("bmp") << "t.Bmp" << QByteArray("BM");
    }

    void outputTypes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, magic);
        const Run run = Strip({"--portrait", "-o", name, red, blue});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Full image size: 50 x 60\n"));
        QFile file(Out(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A file shorter than the signature returns fewer bytes and so compares as different, with
        // no separate check of its length.
        QVERIFY(file.read(magic.size()) == magic);
        QCOMPARE(QImage(Out(name)).size(), QSize(50, 60));
    }

    void jpegQuality()
    {
        const QString picture = NoisyPicture();
        QCOMPARE(Strip({"--quality", "10", "-o", "q10.jpg", picture}).exitCode, 0);
        QCOMPARE(Strip({"--quality", "100", "-o", "q100.jpg", picture}).exitCode, 0);
        // The test asks for a factor of two and not for exact sizes, which would depend on the
        // JPEG encoder's version.
        QVERIFY(QFileInfo(Out("q100.jpg")).size() > 2 * QFileInfo(Out("q10.jpg")).size());
    }

    void framesAndCaptions()
    {
        const Run run = Strip({"--portrait", "--margin", "20", "--frames", "--caption", "Hi there", "-o", "fc.png",
                               red, blue});
        QCOMPARE(run.exitCode, 0);
        const QImage strip(Out(QStringLiteral("fc.png")));
        // 20 + 30 + 20 = 70 wide and 20 + 20 + 20 + 10 + 20 = 90 high. Neither the frames nor the
        // caption add to the size, as both are drawn in the margins.
        QCOMPARE(strip.size(), QSize(70, 90));
        QCOMPARE(strip.pixel(18, 18), qRgb(0, 0, 0));  // the frame's outer corner
        // The picture starts at 20, so the frame's line at 18 is followed by one pixel of
        // background at 19 before the picture begins.
        QCOMPARE(strip.pixel(19, 19), qRgb(255, 255, 255));
        // Counts clearly dark pixels in the margin above the first picture, where its caption
        // goes. The rows stop at 17 because the black frame is at 18 and would be counted as text.
        // Some dark pixels are enough, since the shapes depend on the fonts installed.
        int dark = 0;
        for (int y = 4; y <= 17; ++y)
            for (int x = 18; x < 70; ++x)
                dark += qGray(strip.pixel(x, y)) < 100;
        QVERIFY(dark > 0);
    }

    // After "--" a picture may start with "-"; before it, the same name is an unknown option.
    void dashDash()
    {
        QVERIFY(QFile::copy(red, Out(QStringLiteral("-x.png"))));
        const Run plain = Strip({"-o", "dash1.png", "-x.png"});
        // Status 2 means the command line was wrong. Status 1, in the tests below, means the line
        // was fine but the work failed.
        QCOMPARE(plain.exitCode, 2);
        QVERIFY(plain.err.contains(QLatin1String("unknown option '-x.png'")));
        QVERIFY(!QFile::exists(Out("dash1.png")));

        const Run run = Strip({"-o", "dash2.png", "--", "-x.png"});
        QCOMPARE(run.exitCode, 0);
        // 50 x 40 is the size of the red picture alone with its margins, so the file named after
        // the "--" was really read.
        QCOMPARE(QImage(Out("dash2.png")).size(), QSize(50, 40));
    }

    void awkwardPaths()
    {
        // Spaces, both kinds of quotes, accents and characters outside Latin-1 have to reach the
        // tool unchanged, in a picture's path, a caption and the output's name.
        const QString name = QString::fromUtf8("my 'holiday' \"photo\" été ñ 写真.png");
        QVERIFY(QFile::copy(blue, Out(name)));
        const QString output = QString::fromUtf8("strip été \"1\".png");
        const Run run = Strip({"--caption", QString::fromUtf8("Été à Zürich"), "-o", output, Out(name)});
        QCOMPARE(run.exitCode, 0);
        // Blue alone is 10 + 20 + 10 = 40 by 10 + 10 + 10 = 30.
        QCOMPARE(QImage(Out(output)).size(), QSize(40, 30));
    }

    // A picture that cannot be read is an error naming it; nothing is written.
    void unreadablePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");  // null: the file does not exist
        QTest::newRow("missing") << "missing file.png" << QByteArray();
        QTest::newRow("not a picture") << "notes.png" << QByteArray("just some text");
        QTest::newRow("empty") << "empty.jpg" << QByteArray("");
    }

    void unreadablePicture()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // Asks for null and not for empty, because the "empty" row wants a file of zero bytes
        // while the "missing" row wants none. The file object ends with this block, which closes
        // it and flushes its content before the tool starts.
        if (!content.isNull()) {
            QFile f(Out(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // The bad file stands between two good ones, so having read a good picture first must not
        // lead to any output.
        const Run run = Strip({"-o", "bad.png", red, Out(name), blue});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("cannot read '%1': ").arg(Out(name))), qPrintable(run.err));
        // The size line is missing too, so a script reading standard output never sees a size for
        // a strip that was not made.
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(Out("bad.png")));
    }

    void usageErrors_data()
    {
        // red.png exists in the folder the tool runs in, so in the rows that name it the picture
        // cannot be the reason for the error.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("unknown option") << QStringList{"--sideways", "-o", "u.png", "red.png"};
        QTest::newRow("bad colour") << QStringList{"--background", "#zzzzzz", "-o", "u.png", "red.png"};
        QTest::newRow("bad type") << QStringList{"-o", "u.tif", "red.png"};
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = Strip(arguments);
        QCOMPARE(run.exitCode, 2);
        // The reason has to come first on the error stream. The usage text may follow it anywhere.
        QVERIFY(run.err.startsWith(QLatin1String("pictanza-strip: ")));
        QVERIFY(run.err.contains(QLatin1String("usage: pictanza-strip [options] -o OUTPUT PICTURE...")));
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(Out("u.png")) && !QFile::exists(Out("u.tif")));
    }

    void help()
    {
        const Run run = Strip({"--help"});
        QCOMPARE(run.exitCode, 0);
        // Help that was asked for goes to standard output with status 0, whereas usageErrors
        // expects the usage text on the error stream.
        QVERIFY(run.err.isEmpty());
        // The entry "--  " with two spaces looks for the line about "--" itself. Without the
        // spaces it would match the start of any long option.
        for (const char* option : {"usage: pictanza-strip", "-o OUTPUT", "--portrait", "--margin N", "--background COLOR",
                                   "--frames", "--caption TEXT", "--quality Q", "--quiet", "--help", "--version", "--  ", "Exit status"})
            QVERIFY2(run.out.contains(QLatin1String(option)), option);
    }

    void version()
    {
        const Run run = Strip({"--version"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        // Accepts two or three numbers after the name and nothing before them, so a new release
        // does not need a change here.
        QVERIFY2(QRegularExpression(QStringLiteral("^pictanza-strip [0-9]+\\.[0-9]+(\\.[0-9]+)?\n$")).match(run.out).hasMatch(),
                 qPrintable(run.out));
    }

    // Saving fails (no such folder, or a folder in the way) or the canvas is too large: exit 1 with
    // the reason, and no file.
    void cannotSaveOrMake_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("message");
        // The folder is not created for the user. The message repeats the output as it was typed,
        // not as a full path.
        QTest::newRow("no such folder") << QStringList{"-o", "nowhere/s.png", "red.png"} << "nowhere/s.png"
                                        << "cannot save 'nowhere/s.png': ";
        // 40000 + 30 + 40000 = 80030 and 40000 + 20 + 40000 = 80020, both over the limit of 65500
        // a side.
        QTest::newRow("canvas too large") << QStringList{"--margin", "40000", "-o", "huge.png", "red.png"} << "huge.png"
                                          << "cannot make the strip: the strip would be 80030 x 80020 pixels";
        // A negative margin takes away from the pictures: 30 - 20 = 10 wide but 20 - 20 = 0 high,
        // which leaves nothing to draw on.
        QTest::newRow("no canvas") << QStringList{"--margin", "-10", "-o", "none.png", "red.png"} << "none.png"
                                   << "cannot make the strip: the strip would be 10 x 0 pixels";
        // --fit makes the pictures smaller and leaves the margins alone. Two margins of 40000 are
        // already over the limit, so the same error stays.
        QTest::newRow("--fit cannot help") << QStringList{"--fit", "--margin", "40000", "-o", "huge.png", "red.png"}
                                           << "huge.png" << "cannot make the strip: the strip would be 80030 x 80020 pixels";
    }

    void cannotSaveOrMake()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, message);
        const Run run = Strip(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("pictanza-strip: ") + message), qPrintable(run.err));
        QVERIFY(!QFile::exists(Out(output)));
    }

    // Three pictures 30,000 wide are too wide for any strip: the tool says so before decoding
    // anything, pointing at --fit, which draws them smaller until the strip is 65,500 wide.
    void fit()
    {
        const QString wide = WriteSolidPicture(dir.path(), QStringLiteral("wide.png"), QSize(30000, 2), kRed);
        QVERIFY(!wide.isEmpty());
        // Naming one file three times counts as three pictures. The width is 3 x 30000 plus four
        // margins of 1, so 90004, and the height is 1 + 2 + 1 = 4.
        const Run refused = Strip({"--margin", "1", "-o", "fitted.jpg", wide, wide, wide});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QLatin1String("pictanza-strip: cannot make the strip: the strip would be 90004 "
                                                    "x 4 pixels, and no side may be over 65500 (--fit scales it down to fit)")),
                 qPrintable(refused.err));
        QVERIFY(!QFile::exists(Out("fitted.jpg")));

        const Run run = Strip({"--fit", "--margin", "1", "-o", "fitted.jpg", wide, wide, wide});
        QCOMPARE(run.exitCode, 0);
        // The margins keep their 4 pixels and leave 65496 for the pictures, so each becomes 21832
        // wide. The height of 2 shrinks by the same factor to about 1.5 and ends as 1, which with
        // two margins gives 3.
        QCOMPARE(run.out, QStringLiteral("Full image size: 65500 x 3\n"));
        const QImage strip(Out("fitted.jpg"));
        QCOMPARE(strip.size(), QSize(65500, 3));
    }

    // WebP output: lossy at the quality setting, lossless equal to the PNG strip, and its 16,383-pixel
    // side limit known to --fit.
    void webpOutput()
    {
        // Smooth ramps are where lossy WebP saves a lot, which the size check below relies on. The
        // blue channel wraps at 256 and adds a few sharp edges.
        QImage photo(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 400, y * 255 / 300, (x + y) % 256));
        }
        const QString smooth = WritePicture(dir.path(), QStringLiteral("smooth.png"), photo);
        QVERIFY(!smooth.isEmpty());
        QCOMPARE(Strip({"-o", "strip.png", smooth, red}).exitCode, 0);
        QCOMPARE(Strip({"-o", "strip.webp", smooth, red}).exitCode, 0);
        QCOMPARE(Strip({"--lossless", "-o", "lossless.webp", smooth, red}).exitCode, 0);
        const QImage png(Out("strip.png"));
        // The project's own decoder reads the WebP files, because QImage can do so only where Qt's
        // WebP plugin is installed.
        const DecodedImage lossy = DecodeImageFile(Out("strip.webp"));
        const DecodedImage lossless = DecodeImageFile(Out("lossless.webp"));
        // Must come before the images are used below, as a failed result has no image to point to.
        QVERIFY2(lossy.ok() && lossless.ok(), qPrintable(ErrorOf(lossy) + ErrorOf(lossless)));
        // QImage counts two images of different formats as different, even with the same pixels.
        // Both are brought to one format first so that only the colours are compared.
        QCOMPARE(lossless->image.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(lossy->image.size(), png.size());
        QVERIFY(QFileInfo(Out("strip.webp")).size() < 0.3 * QFileInfo(Out("strip.png")).size());

        const Run notWebp = Strip({"--lossless", "-o", "strip.jpg", red});
        QCOMPARE(notWebp.exitCode, 2);
        QVERIFY2(notWebp.err.contains(QLatin1String("--lossless applies to WebP and PDF output only")), qPrintable(notWebp.err));

        const QString wide = WriteSolidPicture(dir.path(), QStringLiteral("wide23000.png"), QSize(23000, 2), kRed);
        // 23000 is well within the general limit of 65500, so only the smaller limit of WebP can
        // be the reason for refusing it.
        const Run refused = Strip({"--margin", "0", "-o", "wide.webp", wide});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY2(refused.err.contains(QLatin1String("16383")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(Out("wide.webp")));
        const Run fitted = Strip({"--fit", "--margin", "0", "-o", "wide.webp", wide});
        QCOMPARE(fitted.exitCode, 0);
        const ImageSizeResult size = ReadImageSizeFile(Out("wide.webp"));
        QVERIFY2(size.ok(), qPrintable(ErrorOf(size)));
        // The lower bound makes sure the strip is scaled just far enough. A result of 8000 would
        // fit as well but would waste half the detail.
        QVERIFY(size->size.width() <= 16383 && size->size.width() > 16000);
    }

    // PDF output: pages are the pages of one file (with --every, one file a batch), titled with the
    // header; JPEG pages at the quality setting, lossless ones deflated. (tests/encode/test_pdf_output
    // reads what they hold.)
    void pdfOutput()
    {
        const QStringList five{red, blue, red, blue, red};
        const Run split = Strip(QStringList{"--portrait", "--every", "2", "--split", "45", "--header", "Album (1)",
                                            "--margin", "24", "-o", "b.pdf"} + five);
        QCOMPARE(split.exitCode, 0);
        // The same strips as PNG serve as the model, since there each page is a file of its own.
        // The expected listing and the page counts of the PDFs are both taken from this run's
        // output.
        const Run pngSplit = Strip(QStringList{"--portrait", "--every", "2", "--split", "45", "--header", "Album (1)",
                                               "--margin", "24", "-o", "b.png"} + five);
        QCOMPARE(pngSplit.exitCode, 0);
        QString expected = pngSplit.out;
        // Turns the pages of a strip into its one PDF, for example "b-1-1.png" and "b-1-2.png" on
        // two lines into "b-1.pdf". The size line between two strips stops the match from running
        // into the next one. A strip of a single page has no second number and is handled by the
        // replacement after it.
        expected.replace(QRegularExpression(QStringLiteral("(b-\\d)-\\d\\.png\\n(b-\\d-\\d\\.png\\n)*")), QStringLiteral("\\1.pdf\n"));
        expected.replace(QStringLiteral(".png"), QStringLiteral(".pdf"));
        QCOMPARE(split.out, expected);
        for (int batch = 1; batch <= 3; ++batch) {
            const QString pdf = Out(QStringLiteral("b-%1.pdf").arg(batch));
            const QByteArray bytes = FileBytes(pdf);
            QVERIFY2(bytes.startsWith("%PDF-1.4\n") && bytes.endsWith("%%EOF\n"), qPrintable(pdf));
            // DCTDecode is the PDF filter for JPEG data, used here because --lossless was not
            // given.
            QVERIFY(bytes.contains("/Filter /DCTDecode"));
            // Round brackets mark the ends of a text string in PDF, so those inside the title must
            // be written with a backslash.
            QVERIFY(bytes.contains("/Title (Album \\(1\\))"));
            // As many pages as the PNG strip has files.
            const qsizetype pages = pngSplit.out.count(QRegularExpression(QStringLiteral("b-%1(-\\d)?\\.png").arg(batch)));
            QVERIFY(pages >= 1);
            // Looks for /Parent as well, because "/Type /Page" alone would also match the "/Type
            // /Pages" entry of the page tree.
            QCOMPARE(bytes.count("/Type /Page /Parent"), pages);
            QVERIFY(!QFileInfo::exists(Out(QStringLiteral("b-%1-1.pdf").arg(batch))));
        }
        // Makes sure that the first strip really was cut. With one page everywhere, the
        // comparisons in the loop would say little about pages sharing a file.
        QVERIFY(FileBytes(Out("b-1.pdf")).count("/Type /Page /Parent") > 1);

        // One strip of several pages keeps OUTPUT's name and lists no other file.
        const Run pages = Strip({"--portrait", "--split", "45", "-o", "pages.pdf", red, blue, red});
        QCOMPARE(pages.exitCode, 0);
        // Red, blue and red one above the other are 50 + 40 margin rows, so 90 high, and a limit
        // of 45 needs more than one page. The size reported is that of the whole strip and not of
        // a page.
        QCOMPARE(pages.out, QStringLiteral("Full image size: 50 x 90\n"));
        QVERIFY(FileBytes(Out("pages.pdf")).count("/Type /Page /Parent") > 1);

        const QString picture = NoisyPicture();
        QCOMPARE(Strip({"--quality", "10", "-o", "q10.pdf", picture}).exitCode, 0);
        QCOMPARE(Strip({"--quality", "100", "-o", "q100.pdf", picture}).exitCode, 0);
        QVERIFY(QFileInfo(Out("q100.pdf")).size() > 2 * QFileInfo(Out("q10.pdf")).size());
        QCOMPARE(Strip({"--lossless", "-o", "lossless.pdf", picture}).exitCode, 0);
        const QByteArray lossless = FileBytes(Out("lossless.pdf"));
        // The second half rules out pages that were stored as JPEG, which would lose detail in
        // spite of --lossless.
        QVERIFY(lossless.contains("/Filter /FlateDecode") && !lossless.contains("/DCTDecode"));
        // No --header was given, so the file has no title at all, not an empty one.
        QVERIFY(!lossless.contains("/Title"));
    }

    void folderInTheWay()
    {
        // Creates a folder under the very name the strip should get, so that saving fails although
        // the place is writable.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
        const Run run = Strip({"-o", "taken.png", red});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QLatin1String("cannot save 'taken.png': ")), qPrintable(run.err));
        // The failed save must leave the folder as it was, neither removed nor replaced by a file.
        QVERIFY(QFileInfo(Out("taken.png")).isDir());
    }
};

// Supplies main, which creates the Qt application object and runs the class's private slots. The
// class is declared in a .cpp file, so the code moc generates for Q_OBJECT has to be included
// after it, as the next line does.
QTEST_MAIN(TestStripCli)
#include "test_strip_cli.moc"
