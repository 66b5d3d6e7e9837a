#include "strip/compose_strip.h"

#include "app/app_state.h"
#include "app/gadgets.h"
#include "app/numbers.h"
#include "pipeline/render_strip.h"
#include "strip/long_work.h"
#include "ui/busy_cursor.h"
#include "ui/font_set.h"
#include "ui/status_bar.h"

std::vector<StripPicture> ZonePictures()
{
    const AppState& state = State();
    std::vector<StripPicture> pictures;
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
    settings.background = state.backgroundColor.rgb();
    settings.frames = IsChecked(kGadgetFrames);
    settings.captions = IsChecked(kGadgetCaptions);
    settings.captionFont = Font(FontName::Ui);
    return settings;
}

QString ComposeStrip()
{
    AppState& state = State();
    state.stripImage.reset();  // before the new canvas is allocated, so both never live at once

    BusyCursor busy;
    const std::vector<StripPicture> pictures = ZonePictures();
    const RenderResult result = RenderStrip(pictures, CurrentStripSettings(), [](int done, int total) {
        if (total > 0)
            ShowProgressText(QStringLiteral("Composing image: %1 of %2 pictures").arg(done).arg(total));
    });
    const QString text = result.ok() ? QStringLiteral("Full image size: %1 x %2").arg(result.width).arg(result.height)
                                     : QStringLiteral("Can't create Preview Image");
    SetStatusText(0, text);
    if (result.ok())
        state.stripImage = result.strip;
    return text;
}
