/*
 * Builds the strip image from the zones and the window's settings, in the order plan, check,
 * render. The plan gives the size before any picture is drawn, so the user can accept a smaller
 * strip or give up early. The result goes to the shared AppState and the status bar, and the same
 * text is returned to the caller.
 */
#include "strip/compose_strip.h"

#include "app/app_state.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "pipeline/render_strip.h"
#include "pipeline/strip_painter.h"
#include "strip/long_work.h"
#include "ui/busy_cursor.h"
#include "ui/font_set.h"
#include "ui/main_window_commands.h"
#include "ui/message_box.h"
#include "ui/status_bar.h"

std::vector<StripPicture> ZonePictures()
{
    const AppState& state = State();
    std::vector<StripPicture> pictures;
    // Zones are numbered from 1 to ZoneCount inclusive, so the container needs ZoneCount + 1
    // elements and element 0 is not read here. Empty zones leave no gap in the result.
    for (int i = 1; i <= state.ZoneCount; ++i) {
        const Zone& zone = state.zones[size_t(i)];
        if (!zone.file.isEmpty())
            pictures.push_back({zone.file, zone.caption});
    }
    return pictures;
}

StripSettings CurrentStripSettings()
{
    const AppState& state = State();
    StripSettings settings;
    // Horizontal unless "Portrait" alone is selected.
    settings.orientation = !IsChecked(kGadgetLandscape) && IsChecked(kGadgetPortrait) ? Orientation::Portrait
                                                                                      : Orientation::Landscape;
    settings.margin = state.margin;
    // rgb() gives an opaque value whatever alpha the colour carries.
    settings.background = state.backgroundColor.rgb();
    settings.frames = IsChecked(kGadgetFrames);
    settings.captions = IsChecked(kGadgetCaptions);
    settings.captionFont = Font(FontName::Ui);
    settings.sameSize = SameSizeChosen();
    settings.alignment = ChosenAlignment();
    // A scale of 1 or less leaves captionPixels at its default; with a font of 11 pixels, scale 3
    // gives 33.
    const int scale = ChosenCaptionScale();
    if (scale > 1)
        settings.captionPixels = scale * settings.captionFont.pixelSize();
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
    // The scale is tried on a copy, because the question has to name the reduced size while the
    // caller's plan stays as it was until the user agrees. ComposeStrip then applies the same
    // scale to its own plan.
    StripPlan fitted = plan;
    FitPlan(fitted, *scale);
    const StripLayout& layout = fitted.layout;
    QString reason = problem;
    // Needs a non-empty `problem`, which ComposeStrip checks before calling.
    reason[0] = reason[0].toUpper();
    const QString question = QStringLiteral("%1.\r\nScale the pictures down so that it fits (%2 x %3 pixels)?")
                                 .arg(reason).arg(layout.width).arg(layout.height);
    if (!AskYesNo(QStringLiteral("Attention"), question, QMessageBox::Question))
        return std::nullopt;
    return scale;
}

}  // namespace

QString ComposeStrip(std::optional<StripFileType> forType)
{
    AppState& state = State();
    state.stripImage.reset();  // before the new canvas is allocated, so both never live at once

    // The size from the headers first: a strip too large is offered smaller before any drawing.
    StripPlan plan = PlanStrip(ZonePictures(), CurrentStripSettings());
    const StripSizeLimit limit =
        forType ? TighterLimit(kCanvasSizeLimit, FileTypeSizeLimit(*forType)) : kCanvasSizeLimit;
    if (const QString problem = StripLimitProblem(plan, limit); !problem.isEmpty()) {
        const std::optional<double> scale = OfferToFit(plan, limit, problem);
        if (!scale) {
            const QString text = QStringLiteral("Can't create Preview Image");
            SetStatusText(0, text);
            return text;
        }
        FitPlan(plan, *scale);
    }

    // Starts after the question, so the dialog is not shown under the busy cursor; the destructor
    // restores the cursor on return.
    BusyCursor busy;
    const RenderResult result = RenderPlannedStrip(plan, [](int done, int total) {
        if (total > 0)
            ShowProgressText(QStringLiteral("Composing image: %1 of %2 pictures").arg(done).arg(total));
    });
    const QString text = result.ok() ? QStringLiteral("Full image size: %1 x %2").arg(result.width).arg(result.height)
                                     : QStringLiteral("Can't create Preview Image");
    SetStatusText(0, text);
    // After a failed render stripImage stays empty, because it was reset at the start.
    if (result.ok())
        state.stripImage = result.strip;
    return text;
}
