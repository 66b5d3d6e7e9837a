#include "ui/icons.h"

#include "imageio/decode.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

// Outside any namespace, as Q_INIT_RESOURCE requires. The pictures are compiled into a static
// library, whose resources are registered only when named once.
static void InitIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

std::array<QImage, size_t(IconName::Count)> g_icons;
constexpr int kMenuIconSize = 16;

void Load(std::initializer_list<IconName> names)
{
    InitIconResources();
    for (IconName name : names) {
        QFile file(QStringLiteral(":/icons/") + QString::fromLatin1(EntryOf(name).file));
        QImage image;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const DecodedImage decoded =
                DecodeImageData(std::as_bytes(std::span(bytes.constData(), size_t(bytes.size()))));
            if (decoded.ok())
                image = decoded.image.convertToFormat(QImage::Format_ARGB32);
        }
        g_icons[size_t(name)] = image;
    }
}

// The picture at the size a menu shows it, 16x16.
QImage MenuPicture(IconName name)
{
    const QImage& image = Icon(name);
    if (image.isNull() || (image.width() == kMenuIconSize && image.height() == kMenuIconSize))
        return image;
    return image.scaled(kMenuIconSize, kMenuIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A bold black tick over the lower right of a menu picture, ringed in white so that it reads on
// any picture and on the highlighted row: the sunken frame some styles draw around a checked
// item's icon is easy to miss.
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

QIcon MenuIcon(IconName name)
{
    const QImage image = MenuPicture(name);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon CheckableMenuIcon(IconName name)
{
    QImage unchecked = MenuPicture(name);
    if (unchecked.isNull()) {
        // Transparent rather than absent: an icon without an unchecked picture would show the
        // checked one in both states.
        unchecked = QImage(kMenuIconSize, kMenuIconSize, QImage::Format_ARGB32_Premultiplied);
        unchecked.fill(Qt::transparent);
    }
    QImage checked = unchecked.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    DrawCheckMark(checked);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(unchecked), QIcon::Normal, QIcon::Off);
    icon.addPixmap(QPixmap::fromImage(checked), QIcon::Normal, QIcon::On);
    return icon;
}

QIcon PlainIcon(IconName name)
{
    const QImage& image = Icon(name);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

void ReleaseIcons()
{
    for (QImage& icon : g_icons)
        icon = QImage();
}
