// pictanza-strip: builds a strip from pictures named on the command line and saves it.
#include "pictanza-strip/strip_arguments.h"
#include "pipeline/command_line.h"
#include "pictanza-strip/strip_texts.h"
#include "sentences/failure_sentence.h"
#include "translations/translations.h"
#include "pictanza-strip/strip_progress.h"
#include "pipeline/file_naming.h"
#include "pipeline/plan_json.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"
#include "pipeline/save_strip_bands.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

void Print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

void PrintError(const QString& message)
{
    Print(stderr, QStringLiteral("pictanza-strip: %1\n").arg(message));
}

// Two screenshots that overlap at two offsets (repeating content): the larger one is used.
QString TieNote(const std::vector<StripPicture>& given, const StitchTie& tie, StitchAxis axis)
{
    const QString first = given[size_t(tie.shot) - 1].file;
    const QString next = given[size_t(tie.shot)].file;
    return axis == StitchAxis::Rows
        ? StripText::tr("'%1' continues '%2' by %3 rows and also by %4 rows: the larger overlap is used")
              .arg(next, first).arg(tie.overlap.lines).arg(tie.overlap.otherLines)
        : StripText::tr("'%1' continues '%2' by %3 columns and also by %4 columns: the larger overlap is used")
              .arg(next, first).arg(tie.overlap.lines).arg(tie.overlap.otherLines);
}

// The pictures of each strip: all of them, or each --every N of them in turn.
std::vector<std::vector<StripPicture>> Batches(const StripCommand& command)
{
    const size_t every = command.every > 0 ? size_t(command.every) : std::max<size_t>(command.pictures.size(), 1);
    std::vector<std::vector<StripPicture>> batches;
    for (size_t first = 0; first < command.pictures.size(); first += every) {
        const auto begin = command.pictures.begin() + qsizetype(first);
        batches.emplace_back(begin, begin + qsizetype(std::min(every, command.pictures.size() - first)));
    }
    return batches;
}

int RunStripCommand(StripCommand command)
{
    for (const QString& missing : command.projectPicturesMissing)
        PrintError(StripText::tr("left out '%1': the project names it, but it is not found").arg(missing));
    if (command.pictures.empty()) {
        PrintError(StripText::tr("cannot make the strip: the project holds no picture that can be found"));
        return 1;
    }
    // The caption font is the window's at 96 dpi; a project's caption size is a multiple of it, as
    // the window draws it, and --caption-size wins over that.
    StripRendering rendering = RenderingFor(command.settings);
    rendering.pageLength = command.splitLength;
    // Every strip is planned and checked before anything is decoded or written: the sizes come
    // from the headers, so a strip (or page) its file type cannot hold fails at once, or with
    // --fit has its pictures drawn smaller until it fits.
    const StripSizeLimit limit = TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(command.type));
    const std::vector<std::vector<StripPicture>> batches = Batches(command);
    std::vector<StripPlan> plans;
    for (const std::vector<StripPicture>& given : batches) {
        // With --stitch (or a project's Stitch Overlaps) the plan joins the screenshots first.
        StripPlan plan = ProbeAndPlanStrip(given, command.settings, rendering);
        if (plan.stitching) {
            for (const StitchTie& tie : plan.stitching->ties)
                PrintError(TieNote(given, tie, plan.stitching->axis));
        }
        // The window leaves unreadable pictures out silently; here they are an error, so that a
        // typo never yields a strip quietly missing a picture.
        if (!plan.skipped.empty()) {
            for (const SkippedPicture& p : plan.skipped)
                PrintError(StripText::tr("cannot read '%1': %2").arg(p.file, FailureSentence(p.reason)));
            return 1;
        }
        if (const QString problem = FailureSentence(StripLimitProblem(plan, limit)); !problem.isEmpty()) {
            const std::optional<double> scale = FitPlannedStrip(plan, limit);
            if (!scale || !command.fit) {
                PrintError(StripText::tr("cannot make the strip: %1%2")
                               .arg(problem, scale ? StripText::tr(" (--fit scales it down to fit)") : QString()));
                return 1;
            }
            FitPlan(plan, *scale);
        }
        plans.push_back(std::move(plan));
    }

    // The files each strip goes to, and where its pages are cut: the whole plan, written out for
    // scripts before anything is saved (and alone without -o).
    std::vector<QString> outputs;
    std::vector<QJsonObject> planned;
    for (size_t b = 0; b < plans.size(); ++b) {
        StripPlan& plan = plans[b];
        const QString output = plans.size() == 1 || command.output.isEmpty()
                                   ? command.output
                                   : PageFileName(command.output, int(b) + 1, int(plans.size()));
        outputs.push_back(output);
        if (const QString error = FailureSentence(PlanPages(plan)); !error.isEmpty()) {
            PrintError(StripText::tr("cannot make the strip: %1").arg(error));
            return 1;
        }
        std::vector<QString> files;
        for (int p = 0; !output.isEmpty() && p < int(plan.pages.size()); ++p)
            files.push_back(SavedPageFile(output, p + 1, int(plan.pages.size()), command.type));
        planned.push_back(PlannedStripJson(plan, output, files));
    }
    if (!command.planJson.isEmpty()) {
        if (const SaveResult written = WritePlanJson(planned, command.planJson); !written.ok()) {
            PrintError(StripText::tr("cannot save '%1': %2").arg(command.planJson, FailureSentence(written.failure())));
            return 1;
        }
    }
    if (command.output.isEmpty()) {
        for (const StripPlan& plan : plans)
            Print(stdout, StripText::tr("Full image size: %1 x %2\n").arg(plan.layout.width).arg(plan.layout.height));
        return 0;
    }

    StripProgress progress(stderr, StripProgressWanted(stderr, command.quiet));
    EncodeOptions options;
    options.jpegQuality = command.jpegQuality;
    // A canvas's resolution is the plan's to record (see SavePlannedStrip).
    options.maxBytes = command.maxBytes;
    // Pictures are decoded as the bands reach them, so the line shows how much is written.
    options.progress = [&](int done, int total) { progress.Rows(done, total); };
    for (size_t b = 0; b < plans.size(); ++b) {
        StripPlan& plan = plans[b];
        const QString& output = outputs[b];
        // No window shows this strip: it goes to the file in bands, never whole in memory.
        const BandSaveResult saved = SavePlannedStrip(plan, output, command.type, options);
        progress.Clear();  // the result or the message takes the line
        if (!saved.skipped.empty()) {
            for (const SkippedPicture& p : saved.skipped)
                PrintError(StripText::tr("cannot read '%1': %2").arg(p.file, FailureSentence(p.reason)));
            return 1;
        }
        if (saved.failure) {
            PrintError(StripText::tr("cannot make the strip: %1").arg(FailureSentence(*saved.failure)));
            return 1;
        }
        if (!saved.saved.ok()) {
            const QString file =
                SavedPageFile(output, int(saved.files.size()) + 1, int(plan.pages.size()), command.type);
            PrintError(StripText::tr("cannot save '%1': %2").arg(file, FailureSentence(saved.saved.failure())));
            return 1;
        }
        Print(stdout, StripText::tr("Full image size: %1 x %2\n").arg(saved.width).arg(saved.height));
        if (command.maxBytes > 0) {
            const QString quality =
                saved.quality >= 0 ? StripText::tr("quality %1, ").arg(saved.quality) : QString();
            Print(stdout, StripText::tr("Within %1 bytes: %2 bytes at %3scale %4 %\n")
                              .arg(command.maxBytes).arg(saved.bytes).arg(quality)
                              .arg(QString::number(saved.scale * 100, 'f', 1)));
        }
        if (saved.files != std::vector<QString>{command.output}) {
            for (const QString& file : saved.files)
                Print(stdout, file + QLatin1Char('\n'));
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The arguments are read from argv, never handed to Qt: QGuiApplication would take out the ones
    // it knows itself (-platform, -reverse, ...) even after "--", and those can be file names.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // Every message, the usage errors and --help too, is in the user's language: the catalogues
    // need an application. A QCoreApplication costs next to nothing; the QGuiApplication that
    // captions need takes its place below.
    std::optional<QCoreApplication> core;
    core.emplace(qtArgc, qtArgv);
    InstallTranslations();
    const ParsedStripArguments parsed = ParseStripArguments(CommandLineArguments(argc, argv));
    if (parsed.failure) {
        PrintError(FailureSentence(*parsed.failure));
        return 1;
    }
    if (!parsed.ok()) {
        PrintError(parsed.error);
        Print(stderr, StripUsageText());
        return 2;
    }
    if (parsed.help || parsed.version) {
        Print(stdout, parsed.help ? StripHelpText() : StripVersionText());
        return 0;
    }

    // Fonts need a QGuiApplication, and that needs a platform: draw offscreen unless told otherwise.
    // Only captions use fonts; without them the platform and the font set up are not worth the
    // 30 ms they take, a tenth of a strip of twelve photographs.
    std::optional<QGuiApplication> app;
    if (parsed.command.settings.captions || !parsed.command.settings.header.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        core.reset();  // one application at a time
        app.emplace(qtArgc, qtArgv);
        InstallTranslations();
    }
    // Any installed family; one the font set does not know would quietly fall back to another.
    const QString family = parsed.command.settings.captionFont;
    if (app && !family.isEmpty() && !QFontDatabase::families().contains(family, Qt::CaseInsensitive)) {
        PrintError(StripText::tr("unknown caption font '%1': give an installed font family (fc-list : family lists them)").arg(family));
        Print(stderr, StripUsageText());
        return 2;
    }
    return RunStripCommand(parsed.command);
}
