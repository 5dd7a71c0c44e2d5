#include "kewa/widgets/Fonts.h"

#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

namespace kewa::widgets {
namespace {

bool hasChineseGlyphs(const QString& family)
{
    const QFont font(family);
    const QFontMetrics metrics(font);
    return metrics.inFontUcs4(0x4F11) && metrics.inFontUcs4(0x606F); // 休 息
}

// Asks fontconfig for this one name: listing every family through Qt would load the
// whole font database into the process.
bool isInstalled(const QString& family)
{
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, properties);
    const bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return installed;
}

} // namespace

QStringList fallbackFamilies(const QString& family)
{
    QStringList families{family};
    // Calligraphic and clerical design faces have no free equivalent everywhere; the
    // closest installed stand-ins come first, then plain CJK faces.
    if (family == u"华文新魏" || family == u"隶书")
        families += {QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai"), QStringLiteral("LXGW WenKai")};
    if (family == u"宋体")
        families += {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")};
    if (family == u"MS Sans Serif")
        families += {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
    families += {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                 QStringLiteral("WenQuanYi Zen Hei")};
    return families;
}

QFont designFont(const QString& family, int pixelSize, int pointSize)
{
    QString chosen;
    for (const QString& candidate : fallbackFamilies(family)) {
        if (isInstalled(candidate) && hasChineseGlyphs(candidate)) {
            chosen = candidate;
            break;
        }
    }
    QFont font;
    if (!chosen.isEmpty())
        font.setFamily(chosen);
    // Keep the rest of the list so fontconfig can still pick per character.
    font.setFamilies(fallbackFamilies(family));
    if (!chosen.isEmpty())
        font.setFamilies(QStringList{chosen} + fallbackFamilies(family));
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace kewa::widgets
