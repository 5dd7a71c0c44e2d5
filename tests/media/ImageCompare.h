#pragma once
#include <QImage>

namespace kewa::media::testing {

struct ImageDifference {
    double mean = 0; // mean absolute difference per channel
    int max = 0;     // largest difference of any channel
};

// Compares two pictures of the same size channel by channel (alpha ignored).
inline ImageDifference compareImages(const QImage& a, const QImage& b)
{
    ImageDifference d;
    if (a.size() != b.size() || a.isNull()) {
        d.mean = d.max = 255;
        return d;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    for (int row = 0; row < x.height(); ++row) {
        auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int diffs[] = {qAbs(qRed(p[col]) - qRed(q[col])), qAbs(qGreen(p[col]) - qGreen(q[col])),
                                 qAbs(qBlue(p[col]) - qBlue(q[col]))};
            for (int c : diffs) {
                total += c;
                d.max = qMax(d.max, c);
            }
        }
    }
    d.mean = total / (3.0 * x.width() * x.height());
    return d;
}

} // namespace kewa::media::testing
