#include "kewa/eye/Gb2312Length.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

#include <array>
#include <iconv.h>

namespace kewa::eye {
namespace {

// Bytes of one character in GB2312, 0 when GB2312 cannot encode it (or the converter
// is missing on this system).
int gb2312Bytes(char32_t codePoint, iconv_t converter)
{
    if (converter == reinterpret_cast<iconv_t>(-1))
        return 0;
    QByteArray in = QString::fromUcs4(&codePoint, 1).toUtf8();
    std::array<char, 8> out{};
    char* inPointer = in.data();
    char* outPointer = out.data();
    size_t inLeft = static_cast<size_t>(in.size());
    size_t outLeft = out.size();
    iconv(converter, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return 0;
    return static_cast<int>(out.size() - outLeft);
}

// East Asian wide and full-width ranges, for characters GB2312 lacks.
bool isWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
}

class Converter {
public:
    Converter() : m_handle(iconv_open("GB2312", "UTF-8")) {}
    ~Converter()
    {
        if (m_handle != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    iconv_t handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

} // namespace

int gb2312Length(QStringView text)
{
    thread_local const Converter converter;
    int length = 0;
    for (const char32_t c : text.toUcs4()) { // surrogate pairs as one character
        if (c < 0x80) {
            length += 1;
        } else if (c == 0x00B7 || c == 0x2014) {
            // The middle dot of transcribed names and the dash of "——" are GB2312's A1A4
            // and A1AA, which glibc's table gives to U+30FB and U+2015 instead.
            length += 2;
        } else if (const int bytes = gb2312Bytes(c, converter.handle()); bytes > 0) {
            length += bytes;
        } else {
            const auto category = QChar::category(c);
            if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
                length += 0;
            else
                length += isWide(c) ? 2 : 1;
        }
    }
    return length;
}

} // namespace kewa::eye
