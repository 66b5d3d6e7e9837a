#pragma once
// The sizes a canvas can be given by name, and the words for a canvas and a tile: one table of
// presets and the one parser the tool, projects and the window read them with.
#include "pipeline/strip_settings.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>

struct CanvasPreset {
    const char* name;   // as --canvas takes it
    const char* title;  // as the window offers it (translated in the "CanvasSizes" context)
    int width;         // pixels; for paper, at kDefaultPaperDpi
    int height;
    bool paper;  // a paper size: it may take @DPI, and its files record the resolution
};

// Paper sizes are given at this resolution unless @DPI says otherwise.
inline constexpr int kDefaultPaperDpi = 300;
inline constexpr int kMinCanvasDpi = 1;
inline constexpr int kMaxCanvasDpi = 2400;

inline constexpr CanvasPreset kCanvasPresets[] = {
    {"square", QT_TRANSLATE_NOOP("CanvasSizes", "Square"), 1080, 1080, false},
    {"4:5", QT_TRANSLATE_NOOP("CanvasSizes", "4:5"), 1080, 1350, false},
    {"story", QT_TRANSLATE_NOOP("CanvasSizes", "Story"), 1080, 1920, false},
    {"16:9", QT_TRANSLATE_NOOP("CanvasSizes", "16:9"), 1920, 1080, false},
    {"a4", QT_TRANSLATE_NOOP("CanvasSizes", "A4"), 2480, 3508, true},
    {"a4-landscape", QT_TRANSLATE_NOOP("CanvasSizes", "A4 landscape"), 3508, 2480, true},
    {"letter", QT_TRANSLATE_NOOP("CanvasSizes", "Letter"), 2550, 3300, true},
    {"letter-landscape", QT_TRANSLATE_NOOP("CanvasSizes", "Letter landscape"), 3300, 2550, true},
};

// The canvas of "WIDTHxHEIGHT" (pixels, each from 1 to kMaxStripSide), of "WIDTHxHEIGHT@DPI", or
// of a preset's name, a paper one with an optional "@DPI" (its pixels scaled from 300 dpi, rounded:
// "a4@150" is 1240 x 1754). None for anything else, or a canvas over the canvas limit.
std::optional<CanvasSize> ParseCanvasSize(const QString& text);
// The words ParseCanvasSize reads back as this canvas: "WIDTHxHEIGHT", with "@DPI" when it has one.
QString CanvasSizeText(const CanvasSize& canvas);

// The canvas of a preset: a paper one at `dpi` (its pixels scaled from 300 dpi, rounded), another
// at its own size, recording no resolution. None for a resolution outside kMinCanvasDpi to
// kMaxCanvasDpi, or a canvas over the canvas limit.
std::optional<CanvasSize> PresetCanvas(const CanvasPreset& preset, int dpi = kDefaultPaperDpi);
// A canvas of any size, recording `dpi` (0: no resolution); none for a side under 1 or over
// kMaxStripSide, a resolution out of range, or a canvas over the canvas limit.
std::optional<CanvasSize> CustomCanvas(QSize size, int dpi = 0);
// The preset this canvas is (a paper one at the canvas's resolution, another without one); nullptr
// for any other canvas.
const CanvasPreset* PresetOf(const CanvasSize& canvas);

// A tile of "WIDTHxHEIGHT", each from 1 to kMaxStripSide; none for anything else.
std::optional<QSize> ParseTileSize(const QString& text);
QString TileSizeText(QSize tile);

// The presets' names, "square, 4:5, story, ...", for the user's sentences.
QString CanvasPresetNames();
