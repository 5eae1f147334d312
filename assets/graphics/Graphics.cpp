#include "Graphics.h"

#include "PictureFiles.h"
#include "RawPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QResource>

#include <map>

// The pictures are drawn at build time and embedded in the form the painter
// draws (RawPicture.h). The store wraps a picture's bytes on its first
// request and hands out that same pixmap from then on; nothing is decoded
// or copied, and a picture never asked for is never read. std::map keeps
// every handed-out reference valid as the store grows.
struct Graphics::Impl {
    std::map<QString, QPixmap> pictures;
    QPixmap none;
    QIcon icon;
    int scale = 0;
};

namespace {

QImage embeddedPicture(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        if (QImage wrapped = art::wrapPicture(resource.data(), resource.size()); !wrapped.isNull())
            return wrapped;
    // Compressed after all, or not on a word boundary: a copy of its own.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? art::decodePicture(file.readAll()) : QImage();
}

// The pixmap over the picture's own bytes: its format is the painter's
// already (no opaque test over every pixel, no conversion).
QPixmap pixmapOf(QImage image, int scale)
{
    image.setDevicePixelRatio(scale);
    return QPixmap::fromImage(std::move(image), Qt::NoOpaqueDetection);
}

} // namespace

static void initPictureResources()
{
    // The resources live in a static library; naming them keeps the linker
    // from dropping them.
    Q_INIT_RESOURCE(pictures);
}

Graphics& Graphics::instance()
{
    static Graphics store;
    return store;
}

// The store lives to the very end and is never freed: its pixmaps must not
// be destroyed after the application object, at static destruction.
Graphics::Graphics() : d(new Impl)
{
    initPictureResources();
}

const QPixmap& Graphics::picture(const QString& name)
{
    if (auto it = d->pictures.find(name); it != d->pictures.end())
        return it->second;
    if (d->scale == 0) {
        // One density for the whole run, chosen by the first request.
        d->scale = qApp && qApp->devicePixelRatio() > 1 ? 2 : 1;
    }
    QImage image = embeddedPicture(art::pictureResource(name, d->scale));
    if (image.isNull())
        return d->none;
    return d->pictures.emplace(name, pixmapOf(std::move(image), d->scale)).first->second;
}

const QPixmap& Graphics::Anidice(int frame)
{
    return picture(QStringLiteral("Anidice(%1)").arg(frame));
}

QIcon Graphics::windowIcon()
{
    if (d->icon.isNull()) {
        // The desktop takes its large icons from the icon theme; the window
        // needs the small ones (64 for a 32-pixel icon on a 2x screen), and
        // each size is handed to the window system at start.
        for (int px : {16, 24, 32, 48, 64})
            if (QImage image = embeddedPicture(art::emblemResource(px)); !image.isNull())
                d->icon.addPixmap(pixmapOf(std::move(image), 1));
    }
    return d->icon;
}
