#include "core/keptar.h"

#include "core/futasiallapot.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace {

struct Rajz {
    const char *name;
    int size;
    int colour;        // Windows colour number
    const char *sign;  // the letters on the picture
};

// The pictures are drawn: a coloured tile with a short sign, in the palette of the program.
const Rajz Rajzok[] = {
    {"Ikon", 32, 12997632, "D"},        {"Homokora", 48, 33023, "\u231B"}, {"Partnerek", 32, 12997632, "P"},
    {"Termekek", 32, 33023, "T"},       {"atadas", 32, 8421376, "\u21C4"}, {"Kiadas", 32, 255, "\u2192"},
    {"bevetelezes", 32, 32768, "\u2190"}, {"Leltar", 32, 8388736, "L"},    {"ForgalmiKimut", 32, 16744448, "K"},
    {"TorzsKarb", 32, 8421504, "Ta"},   {"beallitasok", 32, 4210752, "B"}, {"Kilep", 32, 128, "X"},
    {"smhelp16", 16, 12997632, "?"},    {"Rendben20", 20, 32768, "\u2713"}, {"Megse20", 20, 255, "\u2717"},
    {"Megse", 32, 255, "\u2717"},
    // Headers of the login, company, user and rights windows; buttons of the list windows.
    {"BigBejelentkezes", 48, 12997632, "\u263A"}, {"BigCegek", 48, 33023, "C"}, {"BigJogosultsag", 48, 8388736, "J"},
    // Headers of the master lists and of their entry dialog (a new and an existing entry).
    {"BigTorzsKarb", 48, 8421504, "Ta"}, {"BigTorzsUj", 48, 32768, "+"}, {"BigTorzsModosit", 48, 12997632, "\u270E"},
    {"Uj", 20, 32768, "+"},             {"Modosit", 20, 12997632, "\u270E"}, {"Torles", 20, 255, "\u2212"},
    {"Frissit", 20, 8421376, "\u21BB"}, {"Jogosultsag", 20, 8388736, "J"}, {"cegmentes", 20, 4210752, "\u2193"},
    {"cegtoltes", 20, 4210752, "\u2191"},
};

QPixmap Rajzol(const Rajz &r)
{
    QPixmap pixmap(r.size, r.size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WindowsSzin(r.colour));
    p.drawRoundedRect(QRectF(0.5, 0.5, r.size - 1, r.size - 1), r.size / 6.0, r.size / 6.0);
    QFont font;
    font.setBold(true);
    font.setPixelSize(qMax(8, r.size * 11 / 20));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(r.sign));
    return pixmap;
}

} // namespace

TKepTarForm::TKepTarForm()
{
    for (const Rajz &r : Rajzok)
        m_kepek.insert(QString::fromLatin1(r.name), Rajzol(r));
}

QPixmap TKepTarForm::Kep(const QString &name) const
{
    return m_kepek.value(name);
}

QIcon TKepTarForm::Ikon(const QString &name) const
{
    return QIcon(Kep(name));
}

QStringList TKepTarForm::Nevek() const
{
    return m_kepek.keys();
}

QPixmap TarKep(const QString &name)
{
    const TKepTarForm *tar = EgyPeldany<TKepTarForm>();
    return tar ? tar->Kep(name) : QPixmap();
}

QIcon TarIkon(const QString &name)
{
    const TKepTarForm *tar = EgyPeldany<TKepTarForm>();
    return tar ? tar->Ikon(name) : QIcon();
}
