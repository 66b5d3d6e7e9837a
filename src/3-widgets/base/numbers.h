#pragma once

#include "projects/recent_projects.h"  // kRecentProjectCount: the Recent Projects items

// The fixed numbers of the program's windows, gadgets and commands, as its documentation gives them.
// Events name their source by them and the command table is keyed by them; a gadget itself is a
// member of its window, known there by an accessor or its object name.

// Windows.
inline constexpr int kMainWindow = 0;
inline constexpr int kPreviewWindow = 1;
inline constexpr int kAboutWindow = 2;

// Gadgets of the main window.
inline constexpr int kGadgetZoneArea = 0;         // scroll area holding the 25 zones
inline constexpr int kGadgetMarginBox = 1;        // spin box "Set margins around images"
inline constexpr int kGadgetChangeColor = 2;      // button "Change"
inline constexpr int kGadgetViewAfterSave = 3;    // check box "View File after Save"
inline constexpr int kGadgetFrameBackground = 4;  // frame "Background Color"
inline constexpr int kGadgetLandscape = 5;        // option "Landscape"
inline constexpr int kGadgetPortrait = 6;         // option "Portrait"
inline constexpr int kGadgetColorSwatch = 7;      // container showing the background colour
inline constexpr int kGadgetConfirmDrop = 8;      // check box "Confirm when Drop"
inline constexpr int kGadgetFrames = 9;           // check box "Frames"
inline constexpr int kGadgetCaptions = 10;        // check box "Captions"
inline constexpr int kGadgetFrameOptions = 11;    // frame "Program Options"
inline constexpr int kGadgetFileNameCaption = 12; // check box "FileName as Caption"
inline constexpr int kGadgetPictureBackground = 13;
inline constexpr int kGadgetPictureMargins = 14;
inline constexpr int kGadgetPictureOrientation = 15;
inline constexpr int kGadgetPictureCaptions = 16;
inline constexpr int kGadgetPictureFrames = 17;
inline constexpr int kGadgetFrameOrientation = 18;
inline constexpr int kGadgetFrameMargins = 19;
inline constexpr int kGadgetFrameAdd = 20;

// Gadgets of the preview window.
inline constexpr int kGadgetPreviewArea = 21;
inline constexpr int kGadgetPreviewImage = 22;
inline constexpr int kGadgetPreviewSave = 23;
inline constexpr int kGadgetPreviewClose = 24;
inline constexpr int kGadgetPreviewAdjust = 25;

// Gadgets of the About window.
inline constexpr int kGadgetAboutOuter = 26;  // black container: the frame line
inline constexpr int kGadgetAboutInner = 27;  // white container inside it
inline constexpr int kGadgetAboutTitle = 28;
inline constexpr int kGadgetAboutLogo = 29;
inline constexpr int kGadgetAboutText = 30;
inline constexpr int kGadgetAboutOk = 31;

// Zone gadget n (1-25) is gadget kFirstZoneGadget + n - 1, so it never meets a fixed gadget number.
inline constexpr int kFirstZoneGadget = 100;
inline constexpr int kNoGadget = -1;

// Commands: menu items of the main menu and the zone menu, then the toolbar buttons. A keyboard
// shortcut delivers the number of the menu item it is bound to.
inline constexpr int kMenuNewImage = 0;
inline constexpr int kMenuPreview = 1;
inline constexpr int kMenuPrint = 2;
inline constexpr int kMenuSaveImage = 3;
inline constexpr int kMenuStayOnTop = 4;
inline constexpr int kMenuQuit = 5;
inline constexpr int kMenuCopyImage = 6;
inline constexpr int kMenuOrientation = 7;
inline constexpr int kMenuMargins = 8;
inline constexpr int kMenuColorBackground = 9;
inline constexpr int kMenuMainHeader = 10;
inline constexpr int kMenuPrintFrames = 11;
inline constexpr int kMenuPrintCaptions = 12;
inline constexpr int kMenuOpenWebsite = 13;
inline constexpr int kMenuAbout = 14;
// The "&Image" menu's sizing items after "Print Captions": a check item and two submenus of
// exclusive choices.
inline constexpr int kMenuSameSize = 40;
inline constexpr int kMenuAlignStart = 41;  // "Top" (Landscape) or "Left" (Portrait)
inline constexpr int kMenuAlignCenter = 42;
inline constexpr int kMenuAlignEnd = 43;    // "Bottom" or "Right"
inline constexpr int kMenuCaptionNormal = 44;
inline constexpr int kMenuCaptionTwice = 45;
inline constexpr int kMenuCaption4Times = 46;
inline constexpr int kMenuCaption8Times = 47;
inline constexpr int kMenuWrapAfter = 48;  // "Wrap After...": pictures a row
inline constexpr int kMenuSpacing = 49;    // "Spacing...": the gap between pictures and rows

// The "&Edit" menu's steps and Paste, and the project items of the "&File" menu.
inline constexpr int kMenuUndo = 50;
inline constexpr int kMenuRedo = 51;
inline constexpr int kMenuPaste = 52;
inline constexpr int kMenuSaveProject = 53;
inline constexpr int kMenuOpenProject = 54;
inline constexpr int kMenuAddPictures = 55;  // "Add Pictures...": pictures into the first free zones
// "Recent Projects": the newest first.
inline constexpr int kMenuRecentProject = 60;
// The "&Image" menu's "Orientation" submenu: its two exclusive choices.
inline constexpr int kMenuOrientationLandscape = 76;
inline constexpr int kMenuOrientationPortrait = 77;

// The "&Image" menu's looks of the strip, after "&Color Background": the pictures' corners and
// shadows, and the captions' colour and font.
inline constexpr int kMenuRoundedCorners = 120;  // "Rounded Corners...": the radius, 0 for square
inline constexpr int kMenuShadows = 121;         // "Shadows": each picture casts one
inline constexpr int kMenuCaptionColor = 122;    // "Caption Color...": a colour, or automatic
inline constexpr int kMenuCaptionFont = 123;     // "Caption Font...": a font family

// "Stitch Overlaps", the last item of the "&Image" menu: screenshots that continue each other
// become one picture.
inline constexpr int kMenuStitchOverlaps = 70;

inline constexpr int kZoneMenuInformations = 16;
inline constexpr int kZoneMenuCaption = 17;
inline constexpr int kZoneMenuAddFile = 19;
inline constexpr int kZoneMenuDelete = 20;
inline constexpr int kZoneMenuPaste = 18;
// The zone menu's edits of its picture, after "Caption".
inline constexpr int kZoneMenuRotateRight = 80;
inline constexpr int kZoneMenuRotateLeft = 81;
inline constexpr int kZoneMenuFlipHorizontal = 82;
inline constexpr int kZoneMenuFlipVertical = 83;
inline constexpr int kZoneMenuCrop = 84;
inline constexpr int kZoneMenuResetEdits = 85;
// The picture one zone to the left or right, trading places with that zone (Ctrl+Left, Ctrl+Right
// on the focused zone).
inline constexpr int kZoneMenuMoveLeft = 86;
inline constexpr int kZoneMenuMoveRight = 87;

inline constexpr int kToolNewImage = 25;
inline constexpr int kToolPreview = 26;
inline constexpr int kToolPrint = 27;
inline constexpr int kToolSend = 28;
inline constexpr int kToolSaveImage = 29;
inline constexpr int kToolExit = 30;
inline constexpr int kToolTop = 31;
inline constexpr int kToolUndo = 32;
inline constexpr int kToolRedo = 33;
