#include "platform/report/fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace report {

namespace {

bool genericFamily(const QString &family)
{
    static const QStringList generic = {QStringLiteral("sans-serif"), QStringLiteral("serif"), QStringLiteral("monospace"),
                                        QStringLiteral("cursive"),    QStringLiteral("fantasy"), QStringLiteral("system-ui"),
                                        QStringLiteral("emoji"),      QStringLiteral("math"),    QStringLiteral("sans"),
                                        QStringLiteral("mono")};
    return generic.contains(family, Qt::CaseInsensitive);
}

QStringList families(FcPattern *pattern)
{
    QStringList result;
    FcChar8 *value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        result.append(QString::fromUtf8(reinterpret_cast<const char *>(value)));
    return result;
}

// A pattern for the name with fontconfig's substitutions: the families it tries, in its order.
FcPattern *substitutedPattern(const QString &name)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

QStringList substitutes(const QString &name)
{
    FcPattern *pattern = substitutedPattern(name);
    const QStringList result = families(pattern);
    FcPatternDestroy(pattern);
    return result;
}

// Where the stand-ins for any name begin: the generic families, or the first families they expand to.
qsizetype fallbackStart(const QStringList &list)
{
    static const QList<QStringList> expansions = [] {
        QList<QStringList> result;
        for (const char *generic : {"sans-serif", "serif", "monospace"}) {
            QStringList expansion = substitutes(QLatin1String(generic));
            expansion.removeAll(QLatin1String(generic));
            result.append(expansion.mid(0, 3));
        }
        return result;
    }();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (genericFamily(list.at(i)))
            return i;
        for (const QStringList &expansion : expansions)
            if (!expansion.isEmpty() && list.mid(i, expansion.size()) == expansion)
                return i;
    }
    return list.size();
}

// Fontconfig lists the name, then its aliases, then the stand-ins for anything. The font counts as
// installed when the family it matches is found before the stand-ins.
QString resolve(const QString &name)
{
    if (name.trimmed().isEmpty() || genericFamily(name))
        return {};
    FcPattern *pattern = substitutedPattern(name);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    QString resolved;
    if (match) {
        const QStringList matched = families(match);
        const QStringList tried = families(pattern);
        const qsizetype end = fallbackStart(tried);
        for (qsizetype i = 0; i < end && resolved.isEmpty(); ++i)
            if (matched.contains(tried.at(i), Qt::CaseInsensitive))
                resolved = matched.value(0);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return resolved;
}

} // namespace

QString installedFamily(const QString &name)
{
    static QHash<QString, QString> cache;
    const QString key = name.toLower();
    auto found = cache.constFind(key);
    if (found == cache.constEnd())
        found = cache.insert(key, resolve(name));
    return *found;
}

bool fontInstalled(const QString &name)
{
    return !installedFamily(name).isEmpty();
}

QFont printFont(const FontSpec &spec)
{
    // A text without a family is drawn in fontconfig's default sans-serif face.
    const QString family = spec.family.isEmpty() ? QStringLiteral("sans-serif") : installedFamily(spec.family);
    QFont font(family.isEmpty() ? spec.family : family);
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 9);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Without shaping no ligature takes the place of its letters: a PDF's text is read back (searched,
    // copied) letter by letter, and a ligature glyph maps to no letter there.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferNoShaping));
    return font;
}

QStringList printableFamilies()
{
    QStringList result;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isPrivateFamily(family))
            continue;
        const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
        if (systems.contains(QFontDatabase::Symbol) || !systems.contains(QFontDatabase::Latin))
            continue;
        result.append(family);
    }
    return result;
}

} // namespace report
