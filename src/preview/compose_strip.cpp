/*
 * Composes the strip of a document on the calling thread, from its filled zones to a finished
 * image and a status text. ComposeStrip plans from ZonePictures and StripSettingsOf, checks the
 * size, lets OfferToFit ask about a smaller scale if needed, and only then renders.
 */
#include "preview/compose_strip.h"

#include "base/strip_document.h"
#include "base/numbers.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_painter.h"
#include "preview/long_work.h"
#include "ui/busy_cursor.h"
#include "ui/font_set.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

std::vector<StripPicture> ZonePictures(const DocumentState& document)
{
    std::vector<StripPicture> pictures;
    for (const DocumentZone& zone : document.zones) {
        // Free zones are left out, so an index into the result is not a zone number.
        if (!zone.isFree())
            pictures.push_back({zone.file, zone.caption});
    }
    return pictures;
}

StripSettings StripSettingsOf(const DocumentState& document)
{
    StripSettings settings = document.settings;
    settings.captionFont = Font(FontName::Ui);
    // Each composition starts from full size; a scale accepted earlier is not carried over.
    settings.fitScale = 1;
    // With a caption scale of 2 and a font of 12 pixels this gives 24; a scale of 1 or less gives
    // 0, the font as it is.
    settings.captionPixels = document.captionScale > 1 ? document.captionScale * settings.captionFont.pixelSize() : 0;
    return settings;
}

namespace {

// A strip too large for its limit: Yes gives the scale that fits it, No (or a strip that no scale
// can fit) none.
std::optional<double> OfferToFit(const StripPlan& plan, StripSizeLimit limit, const QString& problem)
{
    const std::optional<double> scale = FitPlannedStrip(plan, limit);
    if (!scale)
        return std::nullopt;
    // Fitted on a copy, just to quote the resulting size in the question; the caller applies the
    // scale to its own plan.
    StripPlan fitted = plan;
    FitPlan(fitted, *scale);
    const StripLayout& layout = fitted.layout;
    QString reason = problem;
    // `problem` must not be empty. Its text starts in lower case and opens a sentence here.
    reason[0] = reason[0].toUpper();
    const QString question = QStringLiteral("%1.\r\nScale the pictures down so that it fits (%2 x %3 pixels)?")
                                 .arg(reason).arg(layout.width).arg(layout.height);
    if (!AskYesNo(QStringLiteral("Attention"), question, QMessageBox::Question))
        return std::nullopt;
    return scale;
}

}  // namespace

ComposedStrip ComposeStrip(const DocumentState& document, std::optional<StripFileType> forType)
{
    // The size from the headers first: a strip too large is offered smaller before any drawing.
    StripPlan plan = PlanStrip(ZonePictures(document), StripSettingsOf(document));
    const StripSizeLimit limit =
        forType ? TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(*forType)) : kCanvasSizeLimit;
    if (const QString problem = StripLimitProblem(plan, limit); !problem.isEmpty()) {
        const std::optional<double> scale = OfferToFit(plan, limit, problem);
        // Nothing has been decoded into a strip yet, so declining costs only the header reads.
        if (!scale) {
            const QString text = QStringLiteral("Can't create Preview Image");
            SetStatusText(0, text);
            return {std::nullopt, text};
        }
        FitPlan(plan, *scale);
    }

    BusyCursor busy;
    const RenderResult result = RenderPlannedStrip(plan, [](int done, int total) {
        if (total > 0)
            ShowProgressText(QStringLiteral("Composing image: %1 of %2 pictures").arg(done).arg(total));
    });
    const QString text = result.ok() ? QStringLiteral("Full image size: %1 x %2").arg(result.width).arg(result.height)
                                     : QStringLiteral("Can't create Preview Image");
    // Replaces the last progress text, on failure as well.
    SetStatusText(0, text);
    if (!result.ok())
        return {std::nullopt, text};
    return {result.strip, text};
}
