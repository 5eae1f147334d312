#include "assets/Graphics.h"

#include "assets/art/PictureFiles.h"
#include "assets/art/RawPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QResource>

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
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

// The compiled-in resources sit in the program file's read-only segment.
// Reading one maps its pages and, by the kernel's fault-around, the pages
// around them: a picture or sound read once would stay counted in the
// process's memory, beside the copy made of it, for the rest of the run.
// The whole segment is handed back after a read: it is loaded read-only and
// never written (the relocated data lies in the writable segment), so each
// page is simply mapped again from the page cache when next needed.
struct Segment {
    std::uintptr_t from = 0, to = 0;
};

Segment readOnlySegmentOf(const void* inside)
{
    struct Search {
        std::uintptr_t address;
        Segment found;
    } search{reinterpret_cast<std::uintptr_t>(inside), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& ph = info->dlpi_phdr[i];
                const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
                if (ph.p_type != PT_LOAD || s->address < start || s->address >= start + ph.p_memsz)
                    continue;
                if (ph.p_flags == PF_R)
                    s->found = {start, start + ph.p_memsz};
                return 1;
            }
            return 0;
        },
        &search);
    return search.found;
}

void releaseResourcePages(const QString& path)
{
    const uchar* data = QResource(path).data();
    if (!data)
        return;
    static const Segment segment = readOnlySegmentOf(data);
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    if (at < segment.from || at >= segment.to)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (segment.from + page - 1) & ~(page - 1);
    const std::uintptr_t to = segment.to & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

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
