#include "preview/compose_strip.h"

#include "base/document_stitching.h"
#include "base/strip_document.h"
#include "base/numbers.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_pages.h"
#include "pipeline/strip_painter.h"
#include "preview/long_work.h"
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

StripSettings StripSettingsOf(const DocumentState& document)
{
    StripSettings settings = document.settings;
    settings.captionFont = Font(FontName::Ui);
    settings.fitScale = 1;
    settings.captionPixels = document.captionScale > 1 ? document.captionScale * settings.captionFont.pixelSize() : 0;
    return settings;
}

StripPlan PlanDocumentStrip(const DocumentState& document)
{
    // Drawn onto a canvas: stitched shots may be decoded once (see StitchDrawing).
    return PlanStrip(ZonePictures(document), StripSettingsOf(document), 0, StitchDrawing::OntoCanvas);
}

namespace {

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
        if (!PlanPages(*split).isEmpty())
            split.reset();  // a picture failed while its quiet rows were sought: no pages offered
    }
    if (!scale && !split)
        return {};
    QString reason = problem;
    reason[0] = reason[0].toUpper();
    QString question = reason + QStringLiteral(".");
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

ComposedStrip ComposeStrip(const DocumentState& document, std::optional<StripFileType> forType, double displayScale)
{
    // The size from the headers first: a strip too large is offered smaller before any drawing.
    StripPlan plan = PlanDocumentStrip(document);
    const StripSizeLimit limit =
        forType ? TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(*forType)) : kCanvasSizeLimit;
    if (const QString problem = StripLimitProblem(plan, limit); !problem.isEmpty()) {
        FitAnswer answer = OfferToFit(plan, limit, problem, forType.has_value());
        if (answer.split) {
            const QString text = QStringLiteral("Full image size: %1 x %2").arg(answer.split->layout.width)
                                     .arg(answer.split->layout.height);
            SetStatusText(0, text);
            return {std::nullopt, text, std::make_shared<const StripPlan>(std::move(*answer.split)), {}};
        }
        if (!answer.scale) {
            const QString text = QStringLiteral("Can't create Preview Image");
            SetStatusText(0, text);
            return {std::nullopt, text, nullptr, answer.declined ? QString() : problem};
        }
        FitPlan(plan, *answer.scale);
    }
    // Screenshots whose overlap matched at two offsets (repeating content) are named.
    const QString ties = plan.stitching ? StitchTiesText(*plan.stitching, FilledZonePictures(document).zones) : QString();
    ComposedStrip strip = ComposePlannedStrip(std::make_shared<const StripPlan>(std::move(plan)), displayScale);
    if (strip.ok() && !ties.isEmpty()) {
        strip.statusText += QStringLiteral(" - ") + ties;
        SetStatusText(0, strip.statusText);
    }
    return strip;
}

ComposedStrip ComposePlannedStrip(std::shared_ptr<const StripPlan> plan, double displayScale)
{
    BusyCursor busy;
    const RenderResult result = RenderPlannedStrip(*plan, [](int done, int total) {
        if (total > 0)
            ShowProgressText(QStringLiteral("Composing image: %1 of %2 pictures").arg(done).arg(total));
    }, displayScale);
    const QString text = result.ok() ? QStringLiteral("Full image size: %1 x %2").arg(plan->layout.width)
                                           .arg(plan->layout.height)
                                     : QStringLiteral("Can't create Preview Image");
    SetStatusText(0, text);
    if (!result.ok())
        return {std::nullopt, text, nullptr, result.failure};
    ComposedStrip strip{result.strip, text};
    strip.displayScale = result.width == plan->layout.width && result.height == plan->layout.height ? 1 : displayScale;
    strip.plan = std::move(plan);
    return strip;
}
