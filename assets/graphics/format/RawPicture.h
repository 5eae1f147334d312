#pragma once
// The embedded form of a picture: premultiplied ARGB32 pixels behind a small
// header, compressed by the resource compiler. Decoding is a copy, where a
// PNG would cost an inflate and a filter pass per row on every start.
//   "TVP1", width and height as 32-bit little-endian, then width * height
//   pixels as 32-bit little-endian 0xAARRGGBB words, row by row.
#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <cstring>

namespace art {

inline constexpr char RawPictureMagic[4] = {'T', 'V', 'P', '1'};

inline QByteArray encodePicture(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    QByteArray out(12 + qsizetype(w) * h * 4, Qt::Uninitialized);
    char* p = out.data();
    std::memcpy(p, RawPictureMagic, 4);
    qToLittleEndian<quint32>(quint32(w), p + 4);
    qToLittleEndian<quint32>(quint32(h), p + 8);
    p += 12;
    for (int y = 0; y < h; ++y) {
        qToLittleEndian<quint32>(image.constScanLine(y), w, p);
        p += qsizetype(w) * 4;
    }
    return out;
}

// A null image when the bytes are not a whole picture.
inline QImage decodePicture(const QByteArray& bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), RawPictureMagic, 4) != 0)
        return {};
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    const quint32 w = qFromLittleEndian<quint32>(p + 4), h = qFromLittleEndian<quint32>(p + 8);
    if (w == 0 || h == 0 || w > 4096 || h > 4096 || bytes.size() != 12 + qsizetype(w) * h * 4)
        return {};
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    p += 12;
    for (int y = 0; y < int(h); ++y) {
        qFromLittleEndian<quint32>(p, w, image.scanLine(y));
        p += qsizetype(w) * 4;
    }
    return image;
}

} // namespace art
