#include "documents/ImageFileFields.h"

#include <set>

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kCentimetresPerInch = 2.54;

quint32 Big32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

quint16 Big16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    return quint16((p[0] << 8) | p[1]);
}

// Reads the numbers of a TIFF in the byte order its header names.
class TiffReader
{
public:
    explicit TiffReader(const QByteArray& file) : m_file(file)
    {
        if (file.size() < 8)
            return;
        if (file.startsWith(QByteArray("II*\0", 4)))
            m_little = true;
        else if (!file.startsWith(QByteArray("MM\0*", 4)))
            return;
        m_valid = true;
    }

    bool Valid() const { return m_valid; }
    bool Has(quint64 at, quint64 size) const { return at + size <= quint64(m_file.size()); }

    quint32 U32(quint64 at) const
    {
        if (!Has(at, 4))
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(m_file.constData() + at);
        if (m_little)
            return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    quint16 U16(quint64 at) const
    {
        if (!Has(at, 2))
            return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(m_file.constData() + at);
        return m_little ? quint16(p[0] | (p[1] << 8)) : quint16((p[0] << 8) | p[1]);
    }

    double Rational(quint64 at) const
    {
        const quint32 denominator = U32(at + 4);
        return denominator ? double(U32(at)) / denominator : 0;
    }

private:
    const QByteArray& m_file;
    bool m_little = false;
    bool m_valid = false;
};

ImageResolution TiffFrameResolution(const TiffReader& tiff, quint64 ifd, quint16 entries)
{
    double x = 0;
    double y = 0;
    int unit = 2;
    for (quint16 index = 0; index < entries; ++index) {
        const quint64 entry = ifd + 2 + 12ull * index;
        const quint16 tag = tiff.U16(entry);
        const quint16 type = tiff.U16(entry + 2);
        if ((tag == 282 || tag == 283) && type == 5) {
            const double value = tiff.Rational(tiff.U32(entry + 8));
            (tag == 282 ? x : y) = value;
        } else if (tag == 296 && type == 3) {
            unit = tiff.U16(entry + 8);
        }
    }
    if (unit == 3)
        return {x * kCentimetresPerInch, y * kCentimetresPerInch};
    if (unit == 2)
        return {x, y};
    return {};
}

} // namespace

ImageResolution PngResolution(const QByteArray& file)
{
    if (!file.startsWith("\x89PNG\r\n\x1a\n"))
        return {};
    qsizetype at = 8;
    while (at + 8 <= file.size()) {
        const quint32 length = Big32(file, at);
        const QByteArray type = file.mid(at + 4, 4);
        if (type == "IDAT" || type == "IEND")
            break;
        if (type == "pHYs" && length >= 9 && at + 8 + 9 <= file.size()) {
            if (static_cast<unsigned char>(file.at(at + 16)) != 1)
                return {};
            return {Big32(file, at + 8) * kMetresPerInch, Big32(file, at + 12) * kMetresPerInch};
        }
        at += 12 + qsizetype(length);
    }
    return {};
}

ImageResolution JpegResolution(const QByteArray& file)
{
    if (!file.startsWith("\xff\xd8"))
        return {};
    qsizetype at = 2;
    while (at + 4 <= file.size() && static_cast<unsigned char>(file.at(at)) == 0xff) {
        const auto marker = static_cast<unsigned char>(file.at(at + 1));
        if (marker == 0xda || marker == 0xd9)
            break;
        const quint16 length = Big16(file, at + 2);
        if (marker == 0xe0 && length >= 14 && at + 2 + 14 <= file.size() &&
            file.mid(at + 4, 5) == QByteArray("JFIF\0", 5)) {
            const auto units = static_cast<unsigned char>(file.at(at + 11));
            const double x = Big16(file, at + 12);
            const double y = Big16(file, at + 14);
            if (units == 1)
                return {x, y};
            if (units == 2)
                return {x * kCentimetresPerInch, y * kCentimetresPerInch};
            return {};
        }
        at += 2 + length;
    }
    return {};
}

int JpegComponents(const QByteArray& file)
{
    if (!file.startsWith("\xff\xd8"))
        return 0;
    qsizetype at = 2;
    while (at + 4 <= file.size() && static_cast<unsigned char>(file.at(at)) == 0xff) {
        const auto marker = static_cast<unsigned char>(file.at(at + 1));
        if (marker == 0xda || marker == 0xd9)
            break;
        const quint16 length = Big16(file, at + 2);
        const bool frameHeader =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameHeader && at + 10 <= file.size())
            return static_cast<unsigned char>(file.at(at + 9));
        at += 2 + length;
    }
    return 0;
}

std::vector<ImageResolution> TiffResolutions(const QByteArray& file)
{
    std::vector<ImageResolution> frames;
    const TiffReader tiff(file);
    if (!tiff.Valid())
        return frames;
    std::set<quint64> seen;
    quint64 ifd = tiff.U32(4);
    while (ifd && tiff.Has(ifd, 2) && seen.insert(ifd).second) {
        const quint16 entries = tiff.U16(ifd);
        if (!tiff.Has(ifd + 2, 12ull * entries + 4))
            break;
        frames.push_back(TiffFrameResolution(tiff, ifd, entries));
        ifd = tiff.U32(ifd + 2 + 12ull * entries);
    }
    return frames;
}
