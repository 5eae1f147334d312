// The WAVE reader against the eight stored images and against malformed
// ones, and the converter used when a device refuses an image's format.

#include "PcmConvert.h"
#include "WaveReader.h"
#include "SoundResources.h"
#include "support/ResidentMemory.h"

#include <QFile>
#include <QResource>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <memory>

// Checks the WAVE reader and the PCM converter from both sides: images stored in the program's
// resources, and small images assembled in memory with one irregularity each. Table slots fill
// rows that the matching test slot then reads, so a new case is usually one more row. Handmade
// images go through readExact, which hands the reader a heap block of the image's own length;
// stored ones are fetched and mostly read in place. Accepted images are judged by format, sample
// count and where the sample view points, refused ones by the exact error. The sample view points
// into the caller's bytes, so these must outlive the result.
Q_DECLARE_METATYPE(WaveError)

namespace {

// Builds images chunk by chunk, so each malformed case differs from a good
// image in exactly one place.
struct Image {
    QByteArray bytes;

    // Takes an int so that table rows can pass plain numbers; the cast keeps the low 16 bits, so
    // 0xFFFE and 65535 arrive as the intended bit patterns.
    static QByteArray le16(int v)
    {
        QByteArray b(2, 0);
        qToLittleEndian<quint16>(quint16(v), b.data());
        return b;
    }
    static QByteArray le32(quint32 v)
    {
        QByteArray b(4, 0);
        qToLittleEndian<quint32>(v, b.data());
        return b;
    }
    // The size field counts the body alone, without header or pad byte: a 5-byte body is stored as
    // size 5 but takes 8 + 5 + 1 = 14 bytes. Passing pad = false leaves the pad byte out, for an
    // image that ends on odd data. The tag must have four characters, hence the blank in "fmt ".
    static QByteArray chunk(const char* tag, const QByteArray& body, bool pad = true)
    {
        QByteArray c = QByteArray(tag, 4) + le32(quint32(body.size())) + body;
        if (pad && body.size() % 2)
            c += '\0';
        return c;
    }
    // Gives the 16-byte body of a format chunk. A negative blockAlign means "derive it": 2
    // channels of 16 bits give 2 * 16 / 8 = 4. Rows that test another field pass it explicitly
    // where the derived value would itself be wrong, as with 0 channels or 12 bits.
    static QByteArray fmt(int tag, int channels, int rate, int bits, int blockAlign = -1)
    {
        if (blockAlign < 0)
            blockAlign = channels * bits / 8;
        return le16(tag) + le16(channels) + le32(quint32(rate)) +
               le32(quint32(rate * blockAlign)) + le16(blockAlign) + le16(bits);
    }
    // The declared size leaves out the first 8 bytes but includes the 4 of "WAVE", hence the + 4.
    // With good() the chunks take 24 + 14 = 38 bytes, so 42 is declared and the image is 50 bytes
    // long. A declared value of 0 or more replaces the true size, so a row can make the header
    // disagree with the bytes.
    static QByteArray riff(const QByteArray& chunks, qint64 declared = -1)
    {
        const quint32 size = declared < 0 ? quint32(chunks.size() + 4) : quint32(declared);
        return QByteArray("RIFF") + le32(size) + QByteArray("WAVE") + chunks;
    }
};

// Six bytes, so they make whole frames both as 8-bit mono (six) and as 16-bit mono (three). The
// first two differ from any filler used in the rows, which lets a test recognise the right data
// chunk by them.
const QByteArray Samples = QByteArray::fromHex("80ff0180407f");
QByteArray goodFmt() { return Image::chunk("fmt ", Image::fmt(1, 1, 11025, 8)); }
QByteArray goodData() { return Image::chunk("data", Samples); }
QByteArray good() { return Image::riff(goodFmt() + goodData()); }

// Extends the 16 format bytes to 40: 2 for cbSize, 2 for the valid bits, 4 for the channel mask,
// then a 16-byte GUID. The GUID's first two bytes, guidHead, carry the real encoding, and the tail
// is the fixed rest. The default cbSize of 22 is 2 + 4 + 16; a smaller one contradicts the bytes
// that follow.
QByteArray extensible(const QByteArray& guidHead, int cbSize = 22)
{
    const QByteArray tail = QByteArray::fromHex("000000001000800000aa00389b71");
    return Image::fmt(0xFFFE, 1, 22050, 16) + Image::le16(cbSize) + Image::le16(16) +
           Image::le32(4) + guidHead + tail;
}

// An exactly sized heap copy: an out-of-bounds read, even of one byte, is
// caught by the address sanitizer (a QByteArray keeps a terminator past
// its end, which would hide it).
WaveReadResult readExact(const QByteArray& bytes, std::unique_ptr<char[]>& keep)
{
    // At least one byte is allocated, so an empty image still comes with a valid pointer while its
    // view has length 0. The buffer is handed to the caller through keep because the result's
    // sample view points into it; letting keep go first would leave that view dangling.
    keep = std::make_unique<char[]>(std::size_t(std::max<qsizetype>(bytes.size(), 1)));
    std::memcpy(keep.get(), bytes.constData(), std::size_t(bytes.size()));
    return readWaveImage(QByteArrayView(keep.get(), bytes.size()));
}

// The end is inclusive, so a view that stops exactly at the last byte passes.
bool viewInside(QByteArrayView inner, const char* base, qsizetype size)
{
    return inner.data() >= base && inner.data() + inner.size() <= base + size;
}

struct Chunk {
    QByteArray tag;
    quint32 size;
};

// A plain walk of the top-level chunks, independent of the reader, to show
// the stored images carry the irregularities the player must accept.
QList<Chunk> chunksOf(const QByteArray& image, qint64* declaredEnd)
{
    // Needs at least 8 bytes of image, since the declared size is read from offset 4 without a
    // check. That is enough for the stored images it is used on.
    QList<Chunk> out;
    *declaredEnd = 8 + qFromLittleEndian<quint32>(image.constData() + 4);
    qint64 pos = 12;
    // Stops at the declared end or at the end of the bytes, whichever comes first, so spare bytes
    // after the declared end are not taken for a chunk. A chunk is listed by its header alone; its
    // body is not checked against the end.
    while (pos + 8 <= std::min<qint64>(*declaredEnd, image.size())) {
        const quint32 size = qFromLittleEndian<quint32>(image.constData() + pos + 4);
        out.append({image.mid(pos, 4), size});
        // Chunks start at even offsets, so an odd size is followed by one pad byte: 1099 bytes of
        // data advance the position by 8 + 1099 + 1 = 1108.
        pos += 8 + size + (size & 1);
    }
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestWaveReader : public QObject {
    Q_OBJECT
private slots:
    // First: the other tests leave sound images mapped by their own reads.
    void fetchedSoundsLeaveNoFilePagesBehind();
    void storedImages_data();
    void storedImages();
    void storedImagesAreMastered_data();
    void storedImagesAreMastered();
    void lookupIgnoresCase_data();
    void lookupIgnoresCase();
    void acceptsIrregularImages_data();
    void acceptsIrregularImages();
    void refusesMalformedImages_data();
    void refusesMalformedImages();
    void everyTruncationIsRefused();
    void converts_data();
    void converts();
};

void TestWaveReader::storedImages_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("dataBytes");
    QTest::addColumn<int>("imageBytes");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<int>("fmtSize");
    QTest::addColumn<QString>("after"); // chunks after the sample data
    QTest::addColumn<int>("minSpare");
    QTest::addColumn<int>("maxSpare");

    // The columns have to agree with each other: 165824 bytes at 22050 Hz and 2 bytes per frame
    // last 3760 ms. The double blank in "LIST cue  LIST" is right, as the tag itself is "cue "
    // with a blank and the tags are joined by another.
    QTest::newRow("APPLAUSE") << "applause" << 22050 << 16 << 165824 << 166128 << 3760 << 16
                              << "LIST cue  LIST" << 2 << 6;
    QTest::newRow("DOORSHUT") << "doorshut" << 22050 << 8 << 9344 << 9388 << 424 << 16 << ""
                              << 0 << 0;
    QTest::newRow("ELEVATOR") << "elevator" << 22050 << 16 << 38032 << 38076 << 862 << 16 << ""
                              << 0 << 0;
    QTest::newRow("PEOPLELAUGH") << "peoplelaugh" << 8000 << 8 << 52402 << 52512 << 6550 << 16
                                 << "LIST" << 2 << 6;
    QTest::newRow("ROLLDICE") << "RollDice" << 11025 << 8 << 7162 << 7208 << 650 << 16 << ""
                              << 2 << 6;
    QTest::newRow("ROLLDICEEND") << "RollDiceEnd" << 11025 << 8 << 1099 << 1144 << 100 << 16
                                 << "" << 0 << 0;
    // The only stored image with an 18-byte format chunk. The sizes add up to 12 + 26 + 8 + 69820
    // = 69866, which leaves 6 of the 69872 bytes past the declared end.
    QTest::newRow("RULEBRITANNIA") << "rulebritannia" << 16000 << 8 << 69820 << 69872 << 4364
                                   << 18 << "" << 2 << 6;
    QTest::newRow("SHAKEDICE") << "shakedice" << 22050 << 8 << 86898 << 86944 << 3941 << 16
                               << "" << 2 << 6;
}

void TestWaveReader::storedImages()
{
    QFETCH(QString, asked);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, dataBytes);
    QFETCH(int, imageBytes);
    QFETCH(int, lengthMs);
    QFETCH(int, fmtSize);
    QFETCH(QString, after);
    QFETCH(int, minSpare);
    QFETCH(int, maxSpare);

    const QByteArray image = fetchSoundEffect(asked);
    QCOMPARE(image.size(), imageBytes);

    const WaveReadResult r = readWaveImage(image);
    QCOMPARE(r.error, WaveError::None);
    QCOMPARE(r.image.format.channels, 1);
    QCOMPARE(r.image.format.sampleRate, rate);
    QCOMPARE(r.image.format.bitsPerSample, bits);
    QCOMPARE(r.image.dataBytes, dataBytes);
    QCOMPARE(r.image.samples.size(), dataBytes);
    // The reader must return a view into the image rather than a copy or a pointer outside it.
    QVERIFY(viewInside(r.image.samples, image.constData(), image.size()));
    // The table holds whole milliseconds, so the exact length may differ by a fraction: 9344
    // frames at 22050 Hz last 423.76 ms and are listed as 424.
    QVERIFY2(std::abs(r.image.durationUs() / 1000.0 - lengthMs) < 1.0,
             qPrintable(QString::number(r.image.durationUs())));

    qint64 declaredEnd = 0;
    const QList<Chunk> chunks = chunksOf(image, &declaredEnd);
    QVERIFY(chunks.size() >= 2);
    QCOMPARE(chunks[0].tag, QByteArray("fmt "));
    QCOMPARE(int(chunks[0].size), fmtSize);
    QCOMPARE(chunks[1].tag, QByteArray("data"));
    QStringList trailing;
    for (qsizetype i = 2; i < chunks.size(); ++i)
        trailing << QString::fromLatin1(chunks[i].tag);
    QCOMPARE(trailing.join(u' '), after);
    // Counts the bytes beyond the end the header declares. A negative value, an image shorter than
    // it claims, fails the lower bound.
    const qint64 spare = image.size() - declaredEnd;
    QVERIFY2(spare >= minSpare && spare <= maxSpare, qPrintable(QString::number(spare)));
}

namespace {

// The waveform's highest point, the samples and eight points between each
// two of them, rebuilt by a Hann-windowed sinc (24 taps either side) as a
// resampling sound server rebuilds it.
double truePeak(const float* v, qsizetype n)
{
    // Half is the number of taps on each side, 48 in all; Factor splits the gap between two
    // samples into eighths, so k runs from 1 to 7 and the samples themselves are covered by the
    // first loop.
    constexpr int Half = 24, Factor = 8;
    double peak = 0;
    for (qsizetype i = 0; i < n; ++i)
        peak = std::max(peak, double(std::fabs(v[i])));
    for (int k = 1; k < Factor; ++k) {
        const double f = double(k) / Factor;
        double taps[2 * Half];
        // One set of weights serves every sample position for a given fraction. The fraction is
        // never a whole number, so t is never 0 and the division is sound; t stays within 23.875
        // of zero, where the Hann window has almost faded out. The index j + Half - 1 maps -23..24
        // to 0..47.
        for (int j = -Half + 1; j <= Half; ++j) {
            const double t = f - j;
            taps[j + Half - 1] = std::sin(M_PI * t) / (M_PI * t) * (0.5 + 0.5 * std::cos(M_PI * t / Half));
        }
        // Neighbours before the first or after the last sample count as silence, which also lets
        // the rebuilt curve run on a little after the last sample.
        for (qsizetype i = 0; i < n; ++i) {
            double x = 0;
            for (int j = -Half + 1; j <= Half; ++j)
                if (i + j >= 0 && i + j < n)
                    x += v[i + j] * taps[j + Half - 1];
            peak = std::max(peak, std::fabs(x));
        }
    }
    return peak;
}

} // namespace

void TestWaveReader::storedImagesAreMastered_data()
{
    // The lower bound in dB; the upper one, -1 dB, is the same for all rows and stands in the
    // test. As amplitudes, -2.5 dB is about 0.75 of full scale, -1 dB about 0.89 and -20 dB is
    // 0.1.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("lowestPeakDb");
    // The effects are limited by their true peaks, the waveform's highest
    // point between the samples, under -1 dBTP: all of them peak within a
    // decibel and a half under that ceiling. (A sharp knock's samples may
    // stand some decibels under its true peak, so the samples alone are not
    // the measure.)
    for (const char* n : {"APPLAUSE", "DOORSHUT", "ELEVATOR", "PEOPLELAUGH", "ROLLDICE",
                          "ROLLDICEEND", "SHAKEDICE"})
        QTest::newRow(n) << QString::fromLatin1(n) << -2.5;
    // The tune is mastered by loudness, well under the effects: a sustained
    // tune that loud peaks far under the limiter's ceiling.
    QTest::newRow("RULEBRITANNIA") << "RULEBRITANNIA" << -20.0;
}

// The same true peak across the effects, under the ceiling, and ends that
// start and stop at silence so no sound clicks when it starts or is heard out.
void TestWaveReader::storedImagesAreMastered()
{
    QFETCH(QString, name);
    QFETCH(double, lowestPeakDb);
    const QByteArray image = fetchSoundEffect(name);
    const WaveReadResult r = readWaveImage(image);
    QVERIFY(r.ok());
    // Decoded through the converter, so both sample widths read alike.
    const QByteArray pcm =
        convertPcm(r.image, {PcmSample::Float, r.image.format.sampleRate, 1});
    // The converter was asked for mono floats at the image's own rate, so four bytes are one
    // sample and no resampling alters the peak being measured.
    const auto* v = reinterpret_cast<const float*>(pcm.constData());
    const qsizetype n = pcm.size() / 4;
    // A wholly silent image gives a peak of 0 and thus minus infinity, which fails the lower
    // bound.
    const double peakDb = 20 * std::log10(truePeak(v, n));
    QVERIFY2(peakDb >= lowestPeakDb && peakDb <= -1.0, qPrintable(QStringLiteral("%1 dBTP").arg(peakDb)));
    // How far from silence an end sample may lie. An 8-bit step is 1/128 of full scale, so 1.5
    // steps admit a value one step off with room for rounding but not two; 16-bit samples are
    // finer and may be up to four steps off.
    const float quantum = r.image.format.bitsPerSample == 8 ? 1.5f / 128 : 4.0f / 32768;
    QVERIFY2(std::fabs(v[0]) <= quantum, qPrintable(QString::number(v[0])));
    QVERIFY2(std::fabs(v[n - 1]) <= quantum, qPrintable(QString::number(v[n - 1])));
}

void TestWaveReader::lookupIgnoresCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("imageBytes"); // 0: no such sound
    QTest::newRow("stored case") << "ROLLDICEEND" << 1144;
    QTest::newRow("lower case") << "rolldiceend" << 1144;
    QTest::newRow("mixed case") << "RollDiceEnd" << 1144;
    QTest::newRow("another mixed") << "ShakeDice" << 86944;
    QTest::newRow("unknown") << "thunder" << 0;
    QTest::newRow("empty") << "" << 0;
    // The name must match as a whole: this one is a prefix of ROLLDICEEND and one letter longer
    // than ROLLDICE, and finds neither.
    QTest::newRow("prefix of a name") << "ROLLDICEE" << 0;
    QTest::newRow("file name") << "ROLLDICE.wav" << 0;
    QTest::newRow("path") << "../SOUNDS/ROLLDICE" << 0;
}

void TestWaveReader::lookupIgnoresCase()
{
    QFETCH(QString, asked);
    QFETCH(int, imageBytes);
    const QByteArray a = fetchSoundEffect(asked);
    QCOMPARE(a.size(), imageBytes);
    // Fetched anew: a caller may change its copy without touching the next.
    if (imageBytes) {
        // Offset 20 is the first byte of the format chunk's body (12 + 8), the low byte of the
        // encoding tag. Overwriting it in one copy must leave a later fetch equal to the first.
        QByteArray b = fetchSoundEffect(asked);
        b[20] = 0x7f;
        QCOMPARE(fetchSoundEffect(asked), a);
    }
}

void TestWaveReader::acceptsIrregularImages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("sampleBytes");

    QTest::newRow("plain") << good() << 8 << 6;
    QTest::newRow("18-byte format, empty extension")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 16000, 8) + Image::le16(0)) +
                       goodData())
        << 8 << 6;
    // The LIST chunk after the pad byte is there to show that the pad is skipped: a reader that
    // went on right after the fifth sample byte would start one byte early and misread the next
    // chunk header.
    QTest::newRow("odd data and its pad byte")
        << Image::riff(goodFmt() + Image::chunk("data", Samples.left(5)) +
                       Image::chunk("LIST", QByteArray("INFO") +
                                                Image::chunk("INAM", QByteArray("a", 2))))
        << 8 << 5;
    QTest::newRow("odd data, pad byte missing at the end")
        << Image::riff(goodFmt() + Image::chunk("data", Samples.left(5), false)) << 8 << 5;
    QTest::newRow("unknown chunk first")
        << Image::riff(Image::chunk("junk", QByteArray(7, 'j')) + goodFmt() + goodData()) << 8
        << 6;
    // The order of the two chunks is free, so the reader cannot judge the data before it has seen
    // the format.
    QTest::newRow("data before format") << Image::riff(goodData() + goodFmt()) << 8 << 6;
    QTest::newRow("spare bytes after the declared end") << good() + QByteArray(6, '\x55') << 8
                                                        << 6;
    // Past the declared end lies what looks like a second data chunk; it is
    // not part of the image and must not be read.
    QTest::newRow("chunk-like bytes after the declared end")
        << Image::riff(goodFmt() + goodData()) + Image::chunk("data", QByteArray(64, 'x')) << 8
        << 6;
    // A declared size larger than the image is tolerated as long as each chunk fits the bytes that
    // are present; everyTruncationIsRefused relies on this too.
    QTest::newRow("declared end past the bytes")
        << Image::riff(goodFmt() + goodData(), 0x7fffffff) << 8 << 6;
    // Five bytes at 2 bytes per frame hold two whole frames, so 4 bytes are kept and the odd one
    // is dropped.
    QTest::newRow("16-bit, half a frame at the end")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 22050, 16)) +
                       Image::chunk("data", Samples.left(5)))
        << 16 << 4;
    QTest::newRow("extensible PCM")
        << Image::riff(Image::chunk("fmt ", extensible(Image::le16(1))) +
                       Image::chunk("data", Samples))
        << 16 << 6;
    // The second format chunk claims encoding 3 with no channels, rate or bits, so an image that
    // used it would be refused instead of read.
    QTest::newRow("second format chunk ignored")
        << Image::riff(goodFmt() + goodData() + Image::chunk("fmt ", Image::fmt(3, 0, 0, 0)))
        << 8 << 6;
}

void TestWaveReader::acceptsIrregularImages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, bits);
    QFETCH(int, sampleBytes);
    std::unique_ptr<char[]> keep;
    const WaveReadResult r = readExact(bytes, keep);
    QCOMPARE(r.error, WaveError::None);
    QCOMPARE(r.image.format.bitsPerSample, bits);
    QCOMPARE(r.image.samples.size(), sampleBytes);
    QVERIFY(viewInside(r.image.samples, keep.get(), bytes.size()));
    // Every row's samples begin like Samples, so this shows the view starts at the right chunk and
    // not merely that its length fits.
    QCOMPARE(QByteArray(r.image.samples.data(), 2), Samples.left(2));
}

void TestWaveReader::refusesMalformedImages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<WaveError>("error");
    using E = WaveError;
    const QByteArray g = good();

    QTest::newRow("empty") << QByteArray() << E::NotRiff;
    QTest::newRow("three bytes") << QByteArray("RIF") << E::NotRiff;
    QTest::newRow("big-endian RIFX") << QByteArray("RIFX") + g.mid(4) << E::NotRiff;
    QTest::newRow("header only, no form") << g.left(8) << E::NotWave;
    QTest::newRow("another RIFF form") << g.left(8) + "AVI " + g.mid(12) << E::NotWave;
    // A declared size of 2 puts the end at byte 10, inside the 12-byte header.
    QTest::newRow("declared end inside the header")
        << Image::riff(goodFmt() + goodData(), 2) << E::TruncatedChunk;
    // Keeps 5 of the 8 header bytes of the data chunk, which starts at 12 + 24 = 36. The next row
    // puts the declared end 3 bytes into that same header while the bytes themselves go on.
    QTest::newRow("chunk header cut by the bytes") << g.left(12 + 24 + 5) << E::TruncatedChunk;
    QTest::newRow("chunk header cut by the declared end")
        << Image::riff(goodFmt() + goodData(), 4 + 24 + 3) + goodData() << E::TruncatedChunk;
    QTest::newRow("data cut short") << g.left(g.size() - 1) << E::ChunkPastEnd;
    // In 32-bit arithmetic the samples' start, 44, plus this size would wrap round to 28 and look
    // as if it fitted. The next size, 2^32 - 1, is odd, so rounding it up for the pad byte would
    // wrap to 0.
    QTest::newRow("data size past the end")
        << Image::riff(goodFmt() + QByteArray("data") + Image::le32(0xfffffff0u) + Samples)
        << E::ChunkPastEnd;
    QTest::newRow("data size 2^32 - 1")
        << Image::riff(goodFmt() + QByteArray("data") + Image::le32(0xffffffffu) + Samples)
        << E::ChunkPastEnd;
    QTest::newRow("unknown chunk past the end")
        << Image::riff(goodFmt() + goodData() + QByteArray("junk") + Image::le32(100) + "ab")
        << E::ChunkPastEnd;
    // Fourteen bytes end just before the bits-per-sample field.
    QTest::newRow("format chunk 14 bytes")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 11025, 8).left(14)) + goodData())
        << E::BadFormatChunk;
    QTest::newRow("no format") << Image::riff(goodData()) << E::NoFormat;
    QTest::newRow("no data") << Image::riff(goodFmt()) << E::NoData;
    // With both chunks absent, the missing format is the one reported.
    QTest::newRow("nothing but WAVE") << Image::riff(QByteArray()) << E::NoFormat;
    QTest::newRow("zero channels")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 0, 11025, 8, 1)) + goodData())
        << E::NoChannels;
    QTest::newRow("65535 channels")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 65535, 11025, 8, 1)) + goodData())
        << E::TooManyChannels;
    QTest::newRow("12 bits")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 11025, 12, 2)) + goodData())
        << E::UnsupportedBits;
    QTest::newRow("0 bits")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 11025, 0, 1)) + goodData())
        << E::UnsupportedBits;
    QTest::newRow("rate 0")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 0, 8)) + goodData())
        << E::AbsurdRate;
    // The value goes through an int and becomes negative there; le32 turns it back into the same
    // 32 bits, about 4.03 GHz.
    QTest::newRow("rate 4 GHz")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, int(0xf0000000u), 8)) + goodData())
        << E::AbsurdRate;
    QTest::newRow("block align 0")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 1, 11025, 8, 0)) + goodData())
        << E::BadBlockAlign;
    // Two channels of 16 bits need 4 bytes per frame, but 8 are claimed.
    QTest::newRow("block align too big")
        << Image::riff(Image::chunk("fmt ", Image::fmt(1, 2, 11025, 16, 8)) + goodData())
        << E::BadBlockAlign;
    QTest::newRow("floating point")
        << Image::riff(Image::chunk("fmt ", Image::fmt(3, 1, 11025, 32)) + goodData())
        << E::UnsupportedEncoding;
    QTest::newRow("ADPCM")
        << Image::riff(Image::chunk("fmt ", Image::fmt(2, 1, 11025, 4, 256)) + goodData())
        << E::UnsupportedEncoding;
    QTest::newRow("extensible, not PCM")
        << Image::riff(Image::chunk("fmt ", extensible(Image::le16(3))) + goodData())
        << E::UnsupportedEncoding;
    QTest::newRow("extensible, cut short")
        << Image::riff(Image::chunk("fmt ", extensible(Image::le16(1)).left(30)) + goodData())
        << E::BadFormatChunk;
    QTest::newRow("extensible, extension too small")
        << Image::riff(Image::chunk("fmt ", extensible(Image::le16(1), 4)) + goodData())
        << E::BadFormatChunk;
}

void TestWaveReader::refusesMalformedImages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(WaveError, error);
    std::unique_ptr<char[]> keep;
    // The buffer stays in keep after this line so that the next call can be given the very same
    // bytes.
    QCOMPARE(readExact(bytes, keep).error, error);
    // The fuzzing entry takes the same path and touches what it is given.
    QCOMPARE(fuzzReadWaveImage(reinterpret_cast<const std::uint8_t*>(keep.get()),
                               std::size_t(bytes.size())),
             0);
}

// A stored image cut anywhere before the end of its samples is refused;
// cut anywhere after, it still reads in full.
void TestWaveReader::everyTruncationIsRefused()
{
    const QByteArray image = fetchSoundEffect("ROLLDICEEND");
    // RIFF header, format chunk, data header and samples: 1143 bytes. The image has 1144, so the
    // two lengths that must be accepted are the one lacking only the pad byte and the whole image.
    const qsizetype samplesEnd = 12 + 24 + 8 + 1099;
    for (qsizetype n = 0; n <= image.size(); ++n) {
        std::unique_ptr<char[]> keep;
        const WaveReadResult r = readExact(image.left(n), keep);
        if (n < samplesEnd) {
            QVERIFY2(!r.ok(), qPrintable(QString::number(n)));
        } else {
            QVERIFY2(r.ok(), qPrintable(QString::number(n)));
            QCOMPARE(r.image.samples.size(), 1099);
            QVERIFY(viewInside(r.image.samples, keep.get(), n));
        }
    }
}

void TestWaveReader::converts_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("sample"); // PcmSample
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QByteArray>("expected");

    const auto img = [](int channels, int rate, int bits, const QByteArray& s) {
        return Image::riff(Image::chunk("fmt ", Image::fmt(1, channels, rate, bits)) +
                           Image::chunk("data", s));
    };
    // The sample type travels through the table as an int and is cast back to PcmSample in the
    // test.
    const int i16 = int(PcmSample::Int16), u8 = int(PcmSample::UInt8), i32 = int(PcmSample::Int32);
    // 8-bit silence, full negative, half positive.
    QTest::newRow("u8 to s16") << img(1, 8000, 8, QByteArray::fromHex("8000c0")) << i16 << 8000
                               << 1 << QByteArray::fromHex("0000" "0080" "0040");
    QTest::newRow("s16 to u8") << img(1, 8000, 16, QByteArray::fromHex("0000" "0080" "0040")) << u8
                               << 8000 << 1 << QByteArray::fromHex("8000c0");
    QTest::newRow("mono spread to stereo")
        << img(1, 8000, 16, QByteArray::fromHex("0040" "00c0")) << i16 << 8000 << 2
        << QByteArray::fromHex("00400040" "00c000c0");
    // Channels are averaged, not summed: 0x4000 and 0 give 0x2000, and two equal samples of 0xc000
    // stay 0xc000 instead of overflowing.
    QTest::newRow("stereo mixed to mono")
        << img(2, 8000, 16, QByteArray::fromHex("00400000" "00c000c0")) << i16 << 8000 << 1
        << QByteArray::fromHex("0020" "00c0");
    // Three frames become six: every second one is the mean of its neighbours, such as 0x2000
    // between 0 and 0x4000. The sixth lies beyond the last input frame and is expected to be 0.
    QTest::newRow("rate doubled, midpoints between")
        << img(1, 8000, 16, QByteArray::fromHex("0000" "0040" "0000")) << i16 << 16000 << 1
        << QByteArray::fromHex("0000" "0020" "0040" "0020" "0000" "0000");
    // Frames 0 and 2 are taken as they stand; averaging pairs would give 0x1800 first instead of
    // 0x1000.
    QTest::newRow("rate halved")
        << img(1, 16000, 16, QByteArray::fromHex("0010" "0020" "0030" "0040")) << i16 << 8000 << 1
        << QByteArray::fromHex("0010" "0030");
    // Widening moves the value up by 8 bits, 0x123456 to 0x12345600, and a negative 0xf00000 stays
    // negative as 0xf0000000.
    QTest::newRow("24-bit to 32-bit")
        << img(1, 8000, 24, QByteArray::fromHex("563412" "0000f0")) << i32 << 8000 << 1
        << QByteArray::fromHex("00563412" "000000f0");
}

void TestWaveReader::converts()
{
    QFETCH(QByteArray, image);
    QFETCH(int, sample);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(QByteArray, expected);
    const WaveReadResult r = readWaveImage(image);
    QVERIFY(r.ok());
    const QByteArray out = convertPcm(r.image, {PcmSample(sample), rate, channels});
    QCOMPARE(out.toHex(), expected.toHex());
}

// Every sound is fetched anew at each playing; the compressed bytes it was
// read from must not stay in memory for the rest of the run (with the pages
// the kernel maps around them, nearly all of the sound images).
void TestWaveReader::fetchedSoundsLeaveNoFilePagesBehind()
{
    // Found first: a lookup maps pages of the resource tables itself. What
    // else of the file is resident by then (code, tables) is the baseline.
    const uchar* data = QResource(QStringLiteral(":/SOUNDS/APPLAUSE")).data();
    // The pointer serves only as an address inside the mapping to be measured.
    QVERIFY(data);
    const qint64 before = residentKiBOfMappingAt(data);
    QVERIFY(before >= 0);
    for (const char* n : {"applause", "doorshut", "elevator", "peoplelaugh", "RollDice", "RollDiceEnd",
                          "rulebritannia", "shakedice"})
        QVERIFY(!fetchSoundEffect(QString::fromLatin1(n)).isEmpty());
    // Only the growth since the baseline counts. The eight images come to about 421 KiB once
    // unpacked; the 64 KiB limit leaves room for a few pages touched on the way.
    const qint64 kib = residentKiBOfMappingAt(data) - before;
    QVERIFY2(kib < 64, qPrintable(QStringLiteral("%1 KiB more of the program file resident").arg(kib)));
}

QTEST_GUILESS_MAIN(TestWaveReader)
#include "test_wave_reader.moc"
