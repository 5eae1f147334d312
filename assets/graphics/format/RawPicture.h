#pragma once
// The embedded form of a picture: its pixels exactly as the painter draws
// them, behind a small header, embedded uncompressed. The picture store
// wraps the program's own bytes in a QImage: nothing is inflated, converted
// or copied, and only the pages of the pictures drawn are ever read.
//   "TVP2", then width, height and the QImage format as 32-bit words in the
//   byte order of the machine, then height rows of width 32-bit pixels in
//   that format: RGB32 for a picture without a see-through pixel (what the
//   screen's own format is on any true-colour X display), premultiplied
//   ARGB32 for the others.
// The header is 16 bytes and every picture a multiple of 4, so pictures laid
// one after another keep their pixels on 4-byte boundaries.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <cstring>

namespace art {

inline constexpr char RawPictureMagic[4] = {'T', 'V', 'P', '2'};
inline constexpr qsizetype RawPictureHeader = 16;

// The format a picture is carried in.
inline QImage::Format embeddedFormat(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return QImage::Format_ARGB32_Premultiplied;
    }
    return QImage::Format_RGB32;
}

inline QByteArray encodePicture(const QImage& source)
{
    const QImage::Format format = embeddedFormat(source);
    const QImage image = source.convertToFormat(format);
    const quint32 header[3] = {quint32(image.width()), quint32(image.height()), quint32(format)};
    const qsizetype row = qsizetype(image.width()) * 4;
    QByteArray out(RawPictureHeader + row * image.height(), Qt::Uninitialized);
    char* p = out.data();
    std::memcpy(p, RawPictureMagic, 4);
    std::memcpy(p + 4, header, sizeof header);
    p += RawPictureHeader;
    for (int y = 0; y < image.height(); ++y, p += row)
        std::memcpy(p, image.constScanLine(y), std::size_t(row));
    return out;
}

// The picture over `bytes` themselves, which must outlive it and every copy
// that shares them; a null image when they are not a whole picture, or not
// on a 4-byte boundary.
//
// The image is made writable in name only, so that setting its density and
// turning it into a pixmap do not copy it: the bytes lie in the program's
// read-only pages and are never written, since the store hands its pixmaps
// out as constants and any copy of one detaches before it is painted on.
inline QImage wrapPicture(const uchar* bytes, qsizetype size)
{
    if (!bytes || size < RawPictureHeader || std::memcmp(bytes, RawPictureMagic, 4) != 0
        || reinterpret_cast<std::uintptr_t>(bytes) % alignof(quint32) != 0)
        return {};
    quint32 header[3];
    std::memcpy(header, bytes + 4, sizeof header);
    const quint32 w = header[0], h = header[1];
    const auto format = QImage::Format(header[2]);
    if (w == 0 || h == 0 || w > 4096 || h > 4096
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || size != RawPictureHeader + qsizetype(w) * h * 4)
        return {};
    return QImage(const_cast<uchar*>(bytes) + RawPictureHeader, int(w), int(h), int(w) * 4, format);
}

// A picture of its own, copied out of `bytes`.
inline QImage decodePicture(const QByteArray& bytes)
{
    const QImage wrapped = wrapPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    return wrapped.copy();
}

} // namespace art
