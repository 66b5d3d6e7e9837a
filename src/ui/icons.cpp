#include "ui/icons.h"

#include "imageio/decode.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

#include <array>
#include <initializer_list>
#include <span>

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

}  // namespace

void LoadMenuIcons()
{
    Load({IconName::IconNewImage, IconName::IconPreview, IconName::IconPrint, IconName::IconSaveImage,
          IconName::IconStayOnTop, IconName::IconQuit, IconName::IconCopyImage,
          IconName::IconOrientation, IconName::IconMargins, IconName::IconColorBackground,
          IconName::IconMainHeader, IconName::IconPrintFrames, IconName::IconPrintCaptions,
          IconName::IconOpenWebsite, IconName::IconAbout});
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
          IconName::ToolIconExit});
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
    const QImage& image = Icon(name);
    if (image.isNull())
        return {};
    if (image.width() == kMenuIconSize && image.height() == kMenuIconSize)
        return QIcon(QPixmap::fromImage(image));
    return QIcon(QPixmap::fromImage(image.scaled(kMenuIconSize, kMenuIconSize, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation)));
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
