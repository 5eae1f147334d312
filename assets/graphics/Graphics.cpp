#include "Graphics.h"

#include "ResourcePages.h"
#include "PictureFiles.h"
#include "RawPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QResource>

#include <map>

// The pictures are drawn at build time and embedded; the store decodes each
// one on its first request and hands out that same pixmap from then on.
// std::map keeps every handed-out reference valid as the store grows.
struct Graphics::Impl {
    std::map<QString, QPixmap> pictures;
    QPixmap none;
    QIcon icon;
    int scale = 0;
};

namespace {


QImage decodeResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image = art::decodePicture(file.readAll());
    releaseResourcePages(path);
    return image;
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
    QImage image = decodeResource(art::pictureResource(name, d->scale));
    if (image.isNull())
        return d->none;
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(d->scale);
    return d->pictures.emplace(name, std::move(pixmap)).first->second;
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
        // each size costs a decode at start.
        for (int px : {16, 24, 32, 48, 64})
            if (QImage image = decodeResource(art::emblemResource(px)); !image.isNull())
                d->icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return d->icon;
}
