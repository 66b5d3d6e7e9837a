#include "preview/compose_strip.h"

#include "sentences/failure_sentence.h"

#include "document/document_stitching.h"
#include "document/strip_document.h"
#include "base/numbers.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"
#include "jobs/strip_job.h"
#include "preview/job_progress.h"
#include "ui/dialog_owner.h"
#include "ui/font_set.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

std::vector<StripPicture> ZonePictures(const DocumentState& document)
{
    return FilledZonePictures(document).pictures;
}

StripRendering StripRenderingOf(const DocumentState& document)
{
    return RenderingFor(document.settings, Font(FontName::Ui));
}

namespace {

// What the files say of the strip, found off the window's thread (the headers' sizes, the stitch
// search, where pages could be cut): the plan, unchecked, and how it could be made to fit.
struct CheckedStrip {
    StripPlan plan;
    std::optional<Failure> problem;  // why the plan cannot be made as it is; none when it can
    bool empty = false;            // a strip without a pixel: nothing can make it
    std::optional<double> scale;   // the scale that fits it, when one does
    std::optional<StripPlan> split;  // saving: the strip as pages that fit, when they do
    bool pagesInOneFile = false;     // those pages are one file (PDF), not a file a page
};

CheckedStrip CheckStrip(const std::vector<StripPicture>& pictures, const StripSettings& settings,
                        const StripRendering& rendering, StitchDrawing drawing, StripSizeLimit limit, bool saving)
{
    CheckedStrip probed;
    probed.plan = ProbeAndPlanStrip(pictures, settings, rendering, drawing);
    const StripPlan& plan = probed.plan;
    if (plan.layout.width <= 0 || plan.layout.height <= 0) {
        probed.empty = true;
        // A layout that could not be made (a canvas the pictures cannot fill) says why, not its size.
        probed.problem = plan.failure ? plan.failure : StripCanvasSizeProblem(plan.layout.width, plan.layout.height);
        return probed;
    }
    probed.problem = StripLimitProblem(plan, limit);
    if (!probed.problem)
        return probed;
    probed.scale = FitPlannedStrip(plan, limit);
    if (const std::optional<int> pageLength = saving ? PageLengthWithin(plan, limit) : std::nullopt) {
        probed.split = plan;
        SplitPlan(*probed.split, *pageLength);
        if (PlanPages(*probed.split))
            probed.split.reset();  // a picture failed while its quiet rows were sought: no pages offered
    }
    return probed;
}

struct FitAnswer {
    std::optional<double> scale;   // draw the pictures this much smaller
    std::optional<StripPlan> split;  // or save the strip as these pages
    bool declined = false;           // neither: the user said no (rather than nothing could fit)
};

// A strip too large for its limit: the scale that fits it, or (saving, when pages of it fit) the
// strip split into pages, or nothing (Cancel).
FitAnswer OfferToFit(const CheckedStrip& probed)
{
    const std::optional<double>& scale = probed.scale;
    const std::optional<StripPlan>& split = probed.split;
    QString question = SentenceOf(FailureSentence(probed.problem));
    if (scale) {
        StripPlan fitted = probed.plan;
        FitPlan(fitted, *scale);
        question += QStringLiteral("\r\n") +
            QCoreApplication::translate("ComposeStrip", "Scale the pictures down so that it fits (%1 x %2 pixels)?")
                .arg(fitted.layout.width)
                .arg(fitted.layout.height);
    }
    if (!split) {
        if (!AskYesNo(QCoreApplication::translate("ComposeStrip", "Attention"), question, QMessageBox::Question))
            return {std::nullopt, std::nullopt, true};
        return {scale, std::nullopt};
    }
    const int pages = int(split->pages.size());
    question += QStringLiteral("\r\n") +
        (probed.pagesInOneFile
             ? QCoreApplication::translate("ComposeStrip",
                                           "Or split it into %1 pages of one file, each one a part of the strip?")
             : QCoreApplication::translate("ComposeStrip", "Or split it into %1 files, each one a part of the strip?"))
            .arg(pages);
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("ComposeStrip", "Attention"), question,
                    QMessageBox::NoButton, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* scaleDown = scale
        ? box.addButton(QCoreApplication::translate("ComposeStrip", "Scale down"), QMessageBox::YesRole)
        : nullptr;
    const QString splitText = probed.pagesInOneFile
        ? QCoreApplication::translate("ComposeStrip", "Split into %1 pages").arg(pages)
        : QCoreApplication::translate("ComposeStrip", "Split into %1 files").arg(pages);
    QAbstractButton* splitUp = box.addButton(splitText, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    RunDialog(box);
    if (scaleDown && box.clickedButton() == scaleDown)
        return {scale, std::nullopt};
    if (box.clickedButton() == splitUp)
        return {std::nullopt, split};
    return {std::nullopt, std::nullopt, true};
}

// The probed strip checked, with the user's answer where it is too large.
PlannedStrip Decide(CheckedStrip probed)
{
    if (probed.empty)
        return {std::nullopt, false, FailureSentence(probed.problem)};
    if (!probed.problem)
        return {std::move(probed.plan), false, {}};
    if (!probed.scale && !probed.split)
        return {std::nullopt, false, FailureSentence(probed.problem)};  // nothing can make it fit: no question, only why
    FitAnswer answer = OfferToFit(probed);
    if (answer.split)
        return {std::move(*answer.split), true, {}};
    if (!answer.scale)
        return {};  // declined
    FitPlan(probed.plan, *answer.scale);
    return {std::move(probed.plan), false, {}};
}

}  // namespace

void PlanDocumentStrip(const DocumentState& document, std::optional<StripFileType> forType, PlannedThen then)
{
    // The size from the headers first: a strip too large is offered smaller before any drawing.
    // A strip for a file is saved in bands, which keep no decoded rows; one drawn onto a canvas may
    // keep the rows stitching decoded (see StitchDrawing). The files are read in a job; the
    // questions are asked here, on the window's thread, once it has ended.
    const StitchDrawing drawing = forType ? StitchDrawing::FromFiles : StitchDrawing::OntoCanvas;
    const StripSizeLimit limit =
        forType ? TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(*forType)) : kCanvasSizeLimit;
    auto probed = std::make_shared<CheckedStrip>();
    StartJob(
        forType ? JobKind::Save : JobKind::Compose, [](int, int) { return QString(); }, WindowJobDisplay(),
        [probed, pictures = ZonePictures(document), settings = document.settings, rendering = StripRenderingOf(document),
         drawing, limit, saving = forType.has_value(), forType](JobControl&) {
            *probed = CheckStrip(pictures, settings, rendering, drawing, limit, saving);
            probed->pagesInOneFile = saving && StripFileTypeOf(*forType).pagesInOneFile;
        },
        [probed, then = std::move(then)](JobEnd end) {
            if (end != JobEnd::Finished) {
                then({});  // stopped (quitting) or refused: no strip, quietly
                return;
            }
            then(Decide(std::move(*probed)));
        });
}

QString SentenceOf(const QString& reason)
{
    if (reason.isEmpty())
        return reason;
    QString sentence = reason;
    sentence[0] = sentence[0].toUpper();
    if (!sentence.endsWith(QLatin1Char('.')))
        sentence += QLatin1Char('.');
    return sentence;
}

QString FullSizeText(const StripPlan& plan)
{
    return QCoreApplication::translate("ComposeStrip", "Full image size: %1 x %2")
        .arg(plan.layout.width)
        .arg(plan.layout.height);
}

namespace {

QString CannotText()
{
    return QCoreApplication::translate("ComposeStrip", "Can't create Preview Image");
}

void TellWhyNot(const QString& failure)
{
    if (!failure.isEmpty())
        ShowMessage(QCoreApplication::translate("ComposeStrip", "Attention"),
                    CannotText() + QStringLiteral("\r\n\r\n") + SentenceOf(failure), QMessageBox::Warning);
}

}  // namespace

void ComposeStrip(const DocumentState& document, ComposedThen then, std::optional<StripFileType> forType,
                  const DisplayScaleFor& scaleFor)
{
    PlanDocumentStrip(document, forType, [zones = FilledZonePictures(document).zones, scaleFor,
                                          then = std::move(then)](PlannedStrip planned) {
        if (planned.split) {
            // Pages are saved from the files in bands, never composed.
            ComposedStrip pages;
            pages.statusText = FullSizeText(*planned.plan);
            SetStatusText(0, pages.statusText);
            then(std::move(pages));
            return;
        }
        if (!planned.plan) {
            ComposedStrip none;
            none.statusText = CannotText();
            none.failure = planned.failure;
            SetStatusText(0, none.statusText);
            TellWhyNot(none.failure);
            then(std::move(none));
            return;
        }
        // Screenshots whose overlap matched at two offsets (repeating content) are named.
        const QString ties = planned.plan->stitching ? StitchTiesText(*planned.plan->stitching, zones) : QString();
        const double displayScale = scaleFor ? scaleFor(planned.plan->size()) : 1.0;
        ComposePlannedStrip(std::make_shared<const StripPlan>(std::move(*planned.plan)), displayScale,
                            [ties, then](ComposedStrip composed) {
                                if (composed.ok() && !ties.isEmpty()) {
                                    composed.statusText += QStringLiteral(" - ") + ties;
                                    SetStatusText(0, composed.statusText);
                                }
                                then(std::move(composed));
                            });
    });
}

void ComposePlannedStrip(std::shared_ptr<const StripPlan> plan, double displayScale, ComposedThen then)
{
    const StripRenderer render = [displayScale](const StripPlan& drawn, const RenderProgress& progress,
                                                const StopFlag* stop) {
        return RenderPlannedStrip(drawn, progress, displayScale, stop);
    };
    ComposeInJob(*plan, render, WindowJobDisplay(), [plan, displayScale, then = std::move(then)](ComposeJobResult job) {
        ComposedStrip composed;
        composed.statusText = CannotText();
        composed.stopped = job.end != JobEnd::Finished;
        if (composed.stopped) {
            then(std::move(composed));  // the status bar keeps what it said before
            return;
        }
        if (job.ok()) {
            composed.image = job.render.strip;
            // The full strip's size, whatever the scale it was drawn at.
            composed.statusText = FullSizeText(*plan);
            composed.displayScale =
                job.render.width == plan->layout.width && job.render.height == plan->layout.height ? 1 : displayScale;
            composed.plan = plan;
        } else {
            composed.failure = FailureSentence(job.render.failure);
        }
        SetStatusText(0, composed.statusText);
        TellWhyNot(composed.failure);
        then(std::move(composed));
    });
}
