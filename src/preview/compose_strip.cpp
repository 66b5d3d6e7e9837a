#include "preview/compose_strip.h"
#include "sentences/failure_sentence.h"

#include "base/document_stitching.h"
#include "base/strip_document.h"
#include "base/numbers.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_layout.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"
#include "preview/strip_job.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_owner.h"
#include "ui/font_set.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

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

// The strip of the document from the files' headers, unchecked.
StripPlan PlanOfDocument(const DocumentState& document, StitchDrawing drawing)
{
    return ProbeAndPlanStrip(ZonePictures(document), document.settings, StripRenderingOf(document), drawing);
}

struct FitAnswer {
    std::optional<double> scale;   // draw the pictures this much smaller
    std::optional<StripPlan> split;  // or save the strip as these pages
    bool declined = false;           // neither: the user said no (rather than nothing could fit)
};

// A strip too large for its limit: the scale that fits it, or (saving, when pages of it fit) the
// strip split into pages, or nothing (Cancel, or a strip nothing can fit).
FitAnswer OfferToFit(const StripPlan& plan, StripSizeLimit limit, const QString& problem, bool saving)
{
    const std::optional<double> scale = FitPlannedStrip(plan, limit);
    std::optional<StripPlan> split;
    if (const std::optional<int> pageLength = saving ? PageLengthWithin(plan, limit) : std::nullopt) {
        split = plan;
        SplitPlan(*split, *pageLength);
        BusyCursor busy;
        if (PlanPages(*split))
            split.reset();  // a picture failed while its quiet rows were sought: no pages offered
    }
    if (!scale && !split)
        return {};
    QString question = SentenceOf(problem);
    if (scale) {
        StripPlan fitted = plan;
        FitPlan(fitted, *scale);
        question += QStringLiteral("\r\nScale the pictures down so that it fits (%1 x %2 pixels)?")
                        .arg(fitted.layout.width).arg(fitted.layout.height);
    }
    if (!split) {
        if (!AskYesNo(QStringLiteral("Attention"), question, QMessageBox::Question))
            return {std::nullopt, std::nullopt, true};
        return {scale, std::nullopt};
    }
    const int pages = int(split->pages.size());
    question += QStringLiteral("\r\nOr split it into %1 files, each one a part of the strip?").arg(pages);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Attention"), question, QMessageBox::NoButton, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* scaleDown = scale ? box.addButton(QStringLiteral("Scale down"), QMessageBox::YesRole) : nullptr;
    QAbstractButton* splitUp = box.addButton(QStringLiteral("Split into %1 files").arg(pages), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    RunDialog(box);
    if (scaleDown && box.clickedButton() == scaleDown)
        return {scale, std::nullopt};
    if (box.clickedButton() == splitUp)
        return {std::nullopt, std::move(split)};
    return {std::nullopt, std::nullopt, true};
}

}  // namespace

PlannedStrip PlanDocumentStrip(const DocumentState& document, std::optional<StripFileType> forType)
{
    // The size from the headers first: a strip too large is offered smaller before any drawing.
    // A strip for a file is saved in bands, which keep no decoded rows; one drawn onto a canvas may
    // keep the rows stitching decoded (see StitchDrawing).
    StripPlan plan = PlanOfDocument(document, forType ? StitchDrawing::FromFiles : StitchDrawing::OntoCanvas);
    // A strip without a pixel (no picture, no margin) cannot be made whatever the limit.
    QString problem = plan.layout.width <= 0 || plan.layout.height <= 0
                          ? FailureSentence(StripCanvasSizeProblem(plan.layout.width, plan.layout.height))
                          : QString();
    if (!problem.isEmpty())
        return {std::nullopt, false, problem};
    const StripSizeLimit limit =
        forType ? TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(*forType)) : kCanvasSizeLimit;
    problem = FailureSentence(StripLimitProblem(plan, limit));
    if (problem.isEmpty())
        return {std::move(plan), false, {}};
    if (!FitPlannedStrip(plan, limit) && !(forType && PageLengthWithin(plan, limit)))
        return {std::nullopt, false, problem};  // nothing can make it fit: no question, only why
    FitAnswer answer = OfferToFit(plan, limit, problem, forType.has_value());
    if (answer.split)
        return {std::move(*answer.split), true, {}};
    if (!answer.scale)
        return {};  // declined
    FitPlan(plan, *answer.scale);
    return {std::move(plan), false, {}};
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
    return QStringLiteral("Full image size: %1 x %2").arg(plan.layout.width).arg(plan.layout.height);
}

namespace {

const QString& CannotText()
{
    static const QString text = QStringLiteral("Can't create Preview Image");
    return text;
}

void TellWhyNot(const QString& failure)
{
    if (!failure.isEmpty())
        ShowMessage(QStringLiteral("Attention"), CannotText() + QStringLiteral("\r\n\r\n") + SentenceOf(failure),
                    QMessageBox::Warning);
}

}  // namespace

ComposedStrip ComposeStrip(const DocumentState& document, std::optional<StripFileType> forType,
                           const DisplayScaleFor& scaleFor)
{
    PlannedStrip planned = PlanDocumentStrip(document, forType);
    if (planned.split) {
        // Pages are saved from the files in bands, never composed.
        ComposedStrip pages;
        pages.statusText = FullSizeText(*planned.plan);
        SetStatusText(0, pages.statusText);
        return pages;
    }
    if (!planned.plan) {
        ComposedStrip none;
        none.statusText = CannotText();
        none.failure = planned.failure;
        SetStatusText(0, none.statusText);
        TellWhyNot(none.failure);
        return none;
    }
    // Screenshots whose overlap matched at two offsets (repeating content) are named.
    const QString ties =
        planned.plan->stitching ? StitchTiesText(*planned.plan->stitching, FilledZonePictures(document).zones) : QString();
    const double displayScale = scaleFor ? scaleFor(planned.plan->size()) : 1.0;
    ComposedStrip composed = ComposePlannedStrip(std::make_shared<const StripPlan>(std::move(*planned.plan)), displayScale);
    if (composed.ok() && !ties.isEmpty()) {
        composed.statusText += QStringLiteral(" - ") + ties;
        SetStatusText(0, composed.statusText);
    }
    return composed;
}

ComposedStrip ComposePlannedStrip(std::shared_ptr<const StripPlan> plan, double displayScale)
{
    ComposedStrip composed;
    composed.statusText = CannotText();
    const ComposeJobResult job =
        ComposeInJob(*plan, [displayScale](const StripPlan& drawn, const RenderProgress& progress, const StopFlag* stop) {
            return RenderPlannedStrip(drawn, progress, displayScale, stop);
        });
    composed.stopped = job.end != JobEnd::Finished;
    if (composed.stopped)
        return composed;  // the status bar keeps what it said before
    if (job.ok()) {
        composed.image = job.render.strip;
        // The full strip's size, whatever the scale it was drawn at.
        composed.statusText = FullSizeText(*plan);
        composed.displayScale =
            job.render.width == plan->layout.width && job.render.height == plan->layout.height ? 1 : displayScale;
        composed.plan = std::move(plan);
    } else {
        composed.failure = FailureSentence(job.render.failure);
    }
    SetStatusText(0, composed.statusText);
    TellWhyNot(composed.failure);
    return composed;
}
