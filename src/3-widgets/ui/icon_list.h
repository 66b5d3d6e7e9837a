#pragma once

// The built-in pictures: their names, their files under resources/icons/ (compiled in as
// ":/icons/<file>") and their stored sizes. Shared by the program and by tools/make_icons, which
// draws them. Every picture is stored twice: at its size, and drawn again at twice its size for
// screens of two device pixels a logical pixel, as "<name>@2x.png" (see DoubleSizeFileOf).

#include <array>
#include <cstddef>
#include <string>

enum class IconName {
    // Menu bar (16x16; IconAbout is a 32x32 icon file shown at 16x16).
    IconNewImage,
    IconPreview,
    IconPrint,
    IconSaveImage,
    IconStayOnTop,
    IconQuit,
    IconCopyImage,
    IconOrientation,
    IconMargins,
    IconColorBackground,
    IconMainHeader,
    IconPrintFrames,
    IconPrintCaptions,
    IconOpenWebsite,
    IconAbout,
    IconUndo,
    IconRedo,
    // Option panel of the main window (24x24).
    PanelIconBackground,
    PanelIconMargins,
    PanelIconOrientation,
    PanelIconCaptions,
    PanelIconFrames,
    // Toolbar (24x24).
    ToolIconPreview,
    ToolIconTop,
    ToolIconPrint,
    ToolIconSend,
    ToolIconNewImage,
    ToolIconSaveImage,
    ToolIconExit,
    ToolIconUndo,
    ToolIconRedo,
    // Zone menu (16x16).
    ZoneIconInformations,
    ZoneIconAddFile,
    ZoneIconCaption,
    ZoneIconDelete,
    // About window logo (32x32, opaque) and the window icon (32x32 icon file).
    AboutLogo,
    AppIcon,
    Count
};

struct IconEntry {
    IconName name;
    const char* file;
    int size;  // stored width and height
};

inline constexpr std::array<IconEntry, std::size_t(IconName::Count)> kIconEntries = {{
    {IconName::IconNewImage, "IconNewImage.png", 16},
    {IconName::IconPreview, "IconPreview.png", 16},
    {IconName::IconPrint, "IconPrint.png", 16},
    {IconName::IconSaveImage, "IconSaveImage.png", 16},
    {IconName::IconStayOnTop, "IconStayOnTop.png", 16},
    {IconName::IconQuit, "IconQuit.png", 16},
    {IconName::IconCopyImage, "IconCopyImage.png", 16},
    {IconName::IconOrientation, "IconOrientation.png", 16},
    {IconName::IconMargins, "IconMargins.png", 16},
    {IconName::IconColorBackground, "IconColorBackground.png", 16},
    {IconName::IconMainHeader, "IconMainHeader.png", 16},
    {IconName::IconPrintFrames, "IconPrintFrames.png", 16},
    {IconName::IconPrintCaptions, "IconPrintCaptions.png", 16},
    {IconName::IconOpenWebsite, "IconOpenWebsite.png", 16},
    {IconName::IconAbout, "IconAbout.ico", 32},
    {IconName::IconUndo, "IconUndo.png", 16},
    {IconName::IconRedo, "IconRedo.png", 16},
    {IconName::PanelIconBackground, "PanelIconBackground.png", 24},
    {IconName::PanelIconMargins, "PanelIconMargins.png", 24},
    {IconName::PanelIconOrientation, "PanelIconOrientation.png", 24},
    {IconName::PanelIconCaptions, "PanelIconCaptions.png", 24},
    {IconName::PanelIconFrames, "PanelIconFrames.png", 24},
    {IconName::ToolIconPreview, "ToolIconPreview.png", 24},
    {IconName::ToolIconTop, "ToolIconTop.png", 24},
    {IconName::ToolIconPrint, "ToolIconPrint.png", 24},
    {IconName::ToolIconSend, "ToolIconSend.png", 24},
    {IconName::ToolIconNewImage, "ToolIconNewImage.png", 24},
    {IconName::ToolIconSaveImage, "ToolIconSaveImage.png", 24},
    {IconName::ToolIconExit, "ToolIconExit.png", 24},
    {IconName::ToolIconUndo, "ToolIconUndo.png", 24},
    {IconName::ToolIconRedo, "ToolIconRedo.png", 24},
    {IconName::ZoneIconInformations, "ZoneIconInformations.png", 16},
    {IconName::ZoneIconAddFile, "ZoneIconAddFile.png", 16},
    {IconName::ZoneIconCaption, "ZoneIconCaption.png", 16},
    {IconName::ZoneIconDelete, "ZoneIconDelete.png", 16},
    {IconName::AboutLogo, "AboutLogo.png", 32},
    {IconName::AppIcon, "AppIcon.ico", 32},
}};

constexpr const IconEntry& EntryOf(IconName name)
{
    return kIconEntries[std::size_t(name)];
}

// The file of the picture drawn at twice its size: "ToolIconExit.png" has "ToolIconExit@2x.png",
// "AppIcon.ico" has "AppIcon@2x.png" (a PNG even where the picture itself is an icon file).
inline std::string DoubleSizeFileOf(const IconEntry& entry)
{
    const std::string file = entry.file;
    return file.substr(0, file.rfind('.')) + "@2x.png";
}
