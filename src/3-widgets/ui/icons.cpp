#include "ui/icons.h"

#include "loading/screen_ratio.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>

// Outside any namespace, as Q_INIT_RESOURCE requires. The pictures are compiled into a static
// library, whose resources are registered only when named once.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

std::array<QImage, size_t(IconName::Count)> g_icons;
// The same pictures drawn at twice their size, their device pixel ratio 2.
std::array<QImage, size_t(IconName::Count)> g_doubleIcons;
constexpr int kMenuIconSize = 16;

QImage Decoded(const QString& file)
{
    QFile stored(QStringLiteral(":/icons/") + file);
    if (!stored.open(QIODevice::ReadOnly))
        return QImage();
    // The program's own PNG and ICO files, read by Qt's readers as every widget's resource is: the picture
    // decoders are for the user's files, and stay off the window's thread.
    const QImage decoded = QImage::fromData(stored.readAll());
    return decoded.isNull() ? QImage() : decoded.convertToFormat(QImage::Format_ARGB32);
}

void Load(std::initializer_list<IconName> names)
{
    InitIconResources();
    for (IconName name : names) {
        const IconEntry& entry = EntryOf(name);
        g_icons[size_t(name)] = Decoded(QString::fromLatin1(entry.file));
        QImage doubled = Decoded(QString::fromStdString(DoubleSizeFileOf(entry)));
        if (doubled.size() != QSize(2 * entry.size, 2 * entry.size))
            doubled = QImage();  // shown at half its size, another size would be the wrong size
        doubled.setDevicePixelRatio(2);
        g_doubleIcons[size_t(name)] = doubled;
    }
}

// `image` at `side` logical pixels, its device pixel ratio kept, scaled down where it is larger:
// the menus show IconAbout, stored at 32, at 16.
QImage AtSide(const QImage& image, int side)
{
    const qreal ratio = image.devicePixelRatio();
    const int pixels = int(std::lround(side * ratio));
    if (image.isNull() || (image.width() == pixels && image.height() == pixels))
        return image;
    QImage scaled = image.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

// The double-size picture scaled down smoothly to `ratio` device pixels a logical pixel, for a
// screen between 1 and 2.
QImage ScaledDown(const QImage& doubled, qreal ratio)
{
    const QSize pixels = (doubled.deviceIndependentSize() * ratio).toSize();
    QImage scaled = doubled.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

bool BetweenSingleAndDouble(qreal ratio)
{
    return ratio > 1.0 && ratio < 2.0;
}

// An icon holding the picture at its size and at twice its size, and on a screen between the two
// (150 %) the double-size one scaled down to that screen's pixels: Qt takes the one drawn for the
// screen, where it would otherwise enlarge the single-size one.
QIcon BothSizes(const QImage& single, const QImage& doubled)
{
    QIcon icon;
    for (const QImage* image : {&single, &doubled}) {
        if (!image->isNull())
            icon.addPixmap(QPixmap::fromImage(*image));
    }
    const qreal ratio = ScreenPixelRatio();
    if (!doubled.isNull() && BetweenSingleAndDouble(ratio))
        icon.addPixmap(QPixmap::fromImage(ScaledDown(doubled, ratio)));
    return icon;
}

// A transparent menu picture, for a checkable item without a picture of its own.
QImage EmptyMenuPicture(int ratio)
{
    QImage image(kMenuIconSize * ratio, kMenuIconSize * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

// A bold black tick over the lower right of a menu picture, ringed in white so that it reads on
// any picture and on the highlighted row: the sunken frame some styles draw around a checked
// item's icon is easy to miss. Drawn in logical pixels, so as finely as the picture has pixels.
void DrawCheckMark(QImage& picture)
{
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF tick({QPointF(5.5, 10.5), QPointF(8.5, 13.5), QPointF(14.5, 5.5)});
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.5}, std::pair{QColor(Qt::black), 2.2}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(tick);
    }
}

}  // namespace

void LoadMenuIcons()
{
    Load({IconName::IconNewImage, IconName::IconPreview, IconName::IconPrint, IconName::IconSaveImage,
          IconName::IconStayOnTop, IconName::IconQuit, IconName::IconCopyImage,
          IconName::IconOrientation, IconName::IconMargins, IconName::IconColorBackground,
          IconName::IconMainHeader, IconName::IconPrintFrames, IconName::IconPrintCaptions,
          IconName::IconOpenWebsite, IconName::IconAbout, IconName::IconUndo, IconName::IconRedo});
}

void LoadPanelIcons()
{
    Load({IconName::PanelIconBackground, IconName::PanelIconMargins, IconName::PanelIconOrientation,
          IconName::PanelIconCaptions, IconName::PanelIconFrames});
}

void LoadAboutLogo()
{
    Load({IconName::AboutLogo});
}

void LoadToolbarIcons()
{
    Load({IconName::ToolIconPreview, IconName::ToolIconTop, IconName::ToolIconPrint,
          IconName::ToolIconSend, IconName::ToolIconNewImage, IconName::ToolIconSaveImage,
          IconName::ToolIconExit, IconName::ToolIconUndo, IconName::ToolIconRedo});
}

void LoadZoneMenuIcons()
{
    Load({IconName::ZoneIconInformations, IconName::ZoneIconAddFile, IconName::ZoneIconCaption,
          IconName::ZoneIconDelete});
}

void LoadAppIcon()
{
    Load({IconName::AppIcon});
    QApplication::setWindowIcon(PlainIcon(IconName::AppIcon));
}

const QImage& Icon(IconName name)
{
    return g_icons[size_t(name)];
}

const QImage& DoubleSizeIcon(IconName name)
{
    return g_doubleIcons[size_t(name)];
}

QImage IconForScreen(IconName name)
{
    const qreal ratio = ScreenPixelRatio();
    const QImage& single = Icon(name);
    const QImage& doubled = DoubleSizeIcon(name);
    if (ratio <= 1.0 || doubled.isNull())
        return single;
    return BetweenSingleAndDouble(ratio) ? ScaledDown(doubled, ratio) : doubled;
}

QIcon MenuIcon(IconName name)
{
    return BothSizes(AtSide(Icon(name), kMenuIconSize), AtSide(DoubleSizeIcon(name), kMenuIconSize));
}

QIcon CheckableMenuIcon(IconName name)
{
    QIcon icon;
    const auto add = [&icon](const QImage& unchecked) {
        QImage checked = unchecked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        DrawCheckMark(checked);
        icon.addPixmap(QPixmap::fromImage(unchecked), QIcon::Normal, QIcon::Off);
        icon.addPixmap(QPixmap::fromImage(checked), QIcon::Normal, QIcon::On);
    };
    // Transparent rather than absent: an icon without an unchecked picture would show the checked
    // one in both states.
    const QImage single = AtSide(Icon(name), kMenuIconSize);
    add(single.isNull() ? EmptyMenuPicture(1) : single);
    QImage doubled = AtSide(DoubleSizeIcon(name), kMenuIconSize);
    if (doubled.isNull() && single.isNull())
        doubled = EmptyMenuPicture(2);  // the tick alone, as sharp as the screen
    if (doubled.isNull())
        return icon;
    add(doubled);
    const qreal ratio = ScreenPixelRatio();
    if (BetweenSingleAndDouble(ratio))
        add(ScaledDown(doubled, ratio));
    return icon;
}

QIcon PlainIcon(IconName name)
{
    return BothSizes(Icon(name), DoubleSizeIcon(name));
}

void ReleaseIcons()
{
    for (auto* set : {&g_icons, &g_doubleIcons}) {
        for (QImage& icon : *set)
            icon = QImage();
    }
}
