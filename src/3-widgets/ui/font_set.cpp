/*
 * Keeps the program's fonts in a table that LoadFont fills and ReleaseFonts empties, beside the
 * name of the default gadget font. Font falls back on the application's font for an empty slot,
 * and UseGadgetFont does nothing until a default is set.
 */
#include "ui/font_set.h"

#include "pipeline/fonts.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <array>
#include <optional>

namespace {

// Indexed by FontName's values without a check, so a new name needs a larger array.
std::array<std::optional<QFont>, 4> g_fonts;
std::optional<FontName> g_defaultGadgetFont;

int Points(FontName name)
{
    switch (name) {
    case FontName::Margin: return kMarginFontPoints;
    case FontName::AboutTitle: return kAboutTitleFontPoints;
    case FontName::AboutText:
    case FontName::Ui: break;
    }
    return kUiFontPoints;
}

}  // namespace

void LoadFont(FontName name, qreal dpi)
{
    g_fonts[size_t(name)] = MakeVerdanaFont(Points(name), dpi);
}

QFont Font(FontName name)
{
    const auto& font = g_fonts[size_t(name)];
    return font ? *font : QApplication::font();
}

void SetDefaultGadgetFont(FontName name)
{
    g_defaultGadgetFont = name;
}

void UseGadgetFont(QWidget* gadget)
{
    // The name is looked up at each call, so a font loaded again reaches only gadgets set
    // afterwards.
    if (g_defaultGadgetFont)
        gadget->setFont(Font(*g_defaultGadgetFont));
}

qreal ScreenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : kDefaultDpi;
}

void ReleaseFonts()
{
    for (auto& font : g_fonts)
        font.reset();
    g_defaultGadgetFont.reset();
}
