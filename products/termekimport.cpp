#include "products/termekimport.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Tabla = QStringLiteral("#temptermek");

} // namespace

TTermekImportForm::TTermekImportForm(QChar importMod, QWidget *parent)
    : ExcelImportAblak(NyilvantartasLeiras(importMod == QLatin1Char('U') ? QStringLiteral("Új tételek beemelése")
                                                                         : QStringLiteral("Meglévő tételek adatainak frissítése"),
                                           QStringLiteral("Termekimport"), QStringLiteral("termek_import.htm"), 624, Tabla),
                       parent)
    , ImportMod(importMod)
{
    setObjectName(QStringLiteral("TermekImportForm"));
    const bool uj = ImportMod == QLatin1Char('U');
    ModHint->setText(uj ? QStringLiteral("(A kötelezően megadandó mező *-al jelölve!) ")
                        : QStringLiteral("(Kizárólag csak azokat az adatokat adja meg, melyeket frissíteni kíván!) "));

    OszlopMegnevezes = OszlopCombo(QStringLiteral("OszlopMegnevezes"));
    MezoSor(uj ? QStringLiteral("Megnevezés*:") : QStringLiteral("Megnevezés:"), OszlopMegnevezes);
    OszlopMee = OszlopCombo(QStringLiteral("OszlopMee"));
    MezoSor(QStringLiteral("Mennyiségi egység:"), OszlopMee);
    OszlopNettoar = OszlopCombo(QStringLiteral("OszlopNettoar"));
    MezoSor(QStringLiteral("Nettó egységár:"), OszlopNettoar);
    OszlopBruttoar = OszlopCombo(QStringLiteral("OszlopBruttoar"));
    MezoSor(QStringLiteral("Bruttó egységár:"), OszlopBruttoar);
    OszlopAfakulcs = OszlopCombo(QStringLiteral("OszlopAfakulcs"));
    MezoSor(QStringLiteral("ÁFA kulcs neve:"), OszlopAfakulcs, QStringLiteral("(ÁFA-törzsben lévő nevekkel pl. 27%-os ÁFA, AAM, stb.)"));
    OszlopTermekkod = OszlopCombo(QStringLiteral("OszlopTermekkod"));
    MezoSor(QStringLiteral("Termékkód:"), OszlopTermekkod, QStringLiteral("(pl. vonalkód)"));
    OszlopCikkszam = OszlopCombo(QStringLiteral("OszlopCikkszam"));
    MezoSor(QStringLiteral("Cikkszám:"), OszlopCikkszam, QStringLiteral("(pl. egyéb egyedi azonosító)"));
    OszlopVTSZ = OszlopCombo(QStringLiteral("OszlopVTSZ"));
    MezoSor(QStringLiteral("Vtsz/Teszor:"), OszlopVTSZ);
    OszlopCsoport1 = OszlopCombo(QStringLiteral("OszlopCsoport1"));
    MezoSor(QStringLiteral("Csoport besorolás neve:"), OszlopCsoport1, QStringLiteral("(pl. Termékcsoport1, Termékcsoport2, stb.)"));
    OszlopMegjegyzesSzla = OszlopCombo(QStringLiteral("OszlopMegjegyzesSzla"));
    MezoSor(QStringLiteral("Bizonylat megjegyzés:"), OszlopMegjegyzesSzla, QStringLiteral("(bizonylatokon megjelenő tetszőleges megjegyzés)"));
    OszlopMegjegyzes = OszlopCombo(QStringLiteral("OszlopMegjegyzes"));
    MezoSor(QStringLiteral("Általános megjegyzés:"), OszlopMegjegyzes, QStringLiteral("(általános feljegyzések a termékkel kapcsolatosan)"));
    OszlopMinKeszlet = OszlopCombo(QStringLiteral("OszlopMinkeszlet"));
    LabelMinKeszlet = MezoSor(QStringLiteral("Minimum készlet:"), OszlopMinKeszlet);
    OszlopRMinKeszlet = OszlopCombo(QStringLiteral("OszlopRMinkeszlet"));
    m_rminSor << MezoSor(QStringLiteral("Raktárankénti min. készlet:"), OszlopRMinKeszlet);
    OszlopKeszletkezeles = OszlopCombo(QStringLiteral("OszlopKeszletkezeles"));
    m_keszletSor << MezoSor(QStringLiteral("Készletkezelés nélkül:"), OszlopKeszletkezeles,
                            QStringLiteral("(cella bármilyen értéke esetén, nem lesz készletkezelés a tételnél)"));
    OszlopPolchely = OszlopCombo(QStringLiteral("OszlopPolchely"));
    RaktarCombo = new QComboBox(Oldal2Lap);
    auto *raktarCimke = new QLabel(QStringLiteral("Ebben a raktárban:"), Oldal2Lap);
    m_polchelySor << MezoSor(QStringLiteral("Polchely:"), OszlopPolchely, QString(), raktarCimke);
    Mezok->addWidget(RaktarCombo, Mezok->rowCount() - 1, 3);
    m_raktarSor << raktarCimke << RaktarCombo;

    // The key of an update, on page 1.
    TermekAzonCombo = new QComboBox(this);
    TermekAzonCombo->addItems(TermekKulcsok());
    OszlopAzo = OszlopCombo(QStringLiteral("OszlopAzo"));
    auto *kulcs = new QGridLayout;
    kulcs->addWidget(new QLabel(QStringLiteral("Mi alapján történjen a termék beazonosítása?"), this), 0, 0);
    kulcs->addWidget(TermekAzonCombo, 0, 1);
    kulcs->addWidget(new QLabel(QStringLiteral("Az azonosításra szolgáló adat mely oszlopban található?"), this), 1, 0);
    kulcs->addWidget(OszlopAzo, 1, 1);
    auto *kulcsDoboz = new QWidget(this);
    kulcsDoboz->setLayout(kulcs);
    kulcsDoboz->setVisible(!uj);
    Oldal1Kiegeszites->addWidget(kulcsDoboz);
}

bool TTermekImportForm::RMinkeszletes() const
{
    return m_tobbRaktar;
}

bool TTermekImportForm::Polchelyes() const
{
    return m_polchelyKezeles && (ImportMod == QLatin1Char('M') || !m_tobbRaktar);
}

void TTermekImportForm::SorokMegjelenitese()
{
    m_tobbRaktar = TobbRaktarVan(true);
    m_polchelyKezeles = BeallitasOlvas(Beall::PolchelyKezelese) == QLatin1String("1");
    const bool uj = ImportMod == QLatin1Char('U');
    LabelMinKeszlet->setText(m_tobbRaktar ? QStringLiteral("Globális min. készlet:") : QStringLiteral("Minimum készlet:"));
    SorLathato(m_rminSor.first(), m_tobbRaktar);
    OszlopRMinKeszlet->setEnabled(m_tobbRaktar);
    SorLathato(m_keszletSor.first(), uj);
    OszlopKeszletkezeles->setEnabled(uj);
    const bool polc = Polchelyes();
    SorLathato(m_polchelySor.first(), polc);
    OszlopPolchely->setEnabled(polc);
    const bool raktar = polc && m_tobbRaktar && !uj;
    for (QWidget *w : std::as_const(m_raktarSor))
        w->setVisible(raktar);
    RaktarComboFeltoltes(RaktarCombo, AktGepRaktarID());
}

bool TTermekImportForm::Oldal1Ellenorzes()
{
    if (ImportMod != QLatin1Char('M'))
        return true;
    if (OszlopBetujelHiany(OszlopAzo))
        return false;
    ErtekMentes(QStringLiteral("TermekAzonCombo"), QString::number(TermekAzonCombo->currentIndex()));
    OszlopMentes(OszlopAzo);
    return true;
}

bool TTermekImportForm::Oldal2Ellenorzes()
{
    if (ImportMod == QLatin1Char('U') && OszlopBetujelHiany(OszlopMegnevezes))
        return false;
    for (QComboBox *c : {OszlopMegnevezes, OszlopMee, OszlopNettoar, OszlopBruttoar, OszlopAfakulcs, OszlopTermekkod, OszlopCikkszam,
                         OszlopVTSZ, OszlopCsoport1, OszlopMegjegyzesSzla, OszlopMegjegyzes, OszlopMinKeszlet, OszlopKeszletkezeles})
        OszlopMentes(c);
    if (m_tobbRaktar)
        OszlopMentes(OszlopRMinKeszlet);
    if (Polchelyes())
        OszlopMentes(OszlopPolchely);
    return true;
}

void TTermekImportForm::showEvent(QShowEvent *event)
{
    if (!m_megjelenitve) {
        m_megjelenitve = true;
        SorokMegjelenitese();
        TermekAzonCombo->setCurrentIndex(IndexBetoltes(QStringLiteral("TermekAzonCombo"), QStringLiteral("0"), TermekAzonCombo->count(), 0));
    }
    ExcelImportAblak::showEvent(event);
}

void TTermekImportForm::BeolvasasKezdete()
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    TempTablaTorles(conn, Tabla);
    TempTablaLetrehozas(conn, Tabla, QStringLiteral("termek"));
    db::exec(conn, QStringLiteral("alter table %1 add column termekid integer not null default 0, add column latottbuildno integer, "
                                  "add column tcsop1 citext, add column polchelyazonosito citext, add column afaszazalek numeric")
                       .arg(TempTablaNev(Tabla)));
    // The duplicate tests look up the rows read so far by these.
    for (const char *mezo : {"megnevezes", "termekkod", "cikkszam"})
        db::exec(conn, QStringLiteral("create index on %1 (%2)").arg(TempTablaNev(Tabla), QLatin1String(mezo)));
    m_afakulcsok.clear();
    m_bruttoar = BeallitasOlvas(Beall::BruttoarHasznalat) != QLatin1String("0");
    m_nevTiltas = BeallitasOlvas(Beall::AzonosTermeknevTiltas) == QLatin1String("1");
    m_kodTiltas = BeallitasOlvas(Beall::AzonosTermekkodTiltas) == QLatin1String("1");
    m_cikkszamTiltas = BeallitasOlvas(Beall::AzonosCikkszamTiltas) == QLatin1String("1");
    m_alapMee = BeallitasOlvas(Beall::AlapertelmezettMee);
    if (m_alapMee.isEmpty())
        m_alapMee = QStringLiteral("db");
    m_alapAfakod = 0;
    m_alapKulcs = 0;
    if (!Valasztott(OszlopAfakulcs)) {
        const TAfakulcs alap = AfakulcsKereses(QStringLiteral("0"), true);
        m_alapAfakod = alap.Id;
        m_alapKulcs = alap.Kulcs;
    }
}

void TTermekImportForm::SorBeolvasas(int r)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool uj = ImportMod == QLatin1Char('U');
    const QString temp = TempTablaNev(Tabla);
    ImportSor sor;
    sor.set(QStringLiteral("termekid"), 0);
    sor.set(QStringLiteral("nettoar"), 0.0);
    sor.set(QStringLiteral("bruttoar"), 0.0);
    sor.set(QStringLiteral("buildno"), 0);
    sor.set(QStringLiteral("csoport1"), 0);
    sor.set(QStringLiteral("keszletkezeles"), QStringLiteral("T"));
    sor.set(QStringLiteral("minkeszlet"), 0.0);
    sor.set(QStringLiteral("rminkeszlet"), 0.0);
    double kulcs = 0;
    int termekId = 0;
    if (uj) {
        sor.set(QStringLiteral("mee"), m_alapMee);
        sor.set(QStringLiteral("afakod"), m_alapAfakod);
        kulcs = m_alapKulcs;
    }
    const int tizedes = Futas.EgysegarTizedes;

    // 1. The product to update.
    if (!uj) {
        if (const std::optional<QSqlRecord> termek =
                TermekCella(OszlopAzo, r, TermekAzonCombo->currentIndex(), QString(), QStringLiteral("): azonosító alapján nem található termék!"),
                            QStringLiteral("): rossz (több termékre mutató) azonosító!"))) {
            termekId = termek->value(QStringLiteral("id")).toInt();
            sor.set(QStringLiteral("termekid"), termekId);
            sor.set(QStringLiteral("latottbuildno"), termek->value(QStringLiteral("buildno")));
            for (const char *mezo : {"keszletkezeles", "megnevezes", "mee", "nettoar", "bruttoar", "afakod"})
                sor.set(QLatin1String(mezo), termek->value(QLatin1String(mezo)));
            kulcs = AfakulcsKereses(termek->value(QStringLiteral("afakod")).toString(), true).Kulcs;
        }
        if (termekId == 0) {
            Kihagyva(r);
            return;
        }
    }
    // The duplicate tests leave out the product itself; in mode 'U' the rows read so far count too.
    // The three are asked in one statement; their lines follow in the order of the rules.
    bool nevLetezik = false;
    bool kodLetezik = false;
    bool cikkszamLetezik = false;
    {
        QVariantList ertekek;
        const auto teszt = [&](bool tiltas, QComboBox *combo, int meret, const char *mezo) {
            const QString v = tiltas && Valasztott(combo) ? CellaSzoveg(combo, r).left(meret) : QString();
            if (v.isEmpty())
                return QStringLiteral("false");
            ertekek << v << termekId << v;
            return QStringLiteral("(exists (select 1 from termek where %1=? and id<>?) or exists (select 1 from %2 where %1=?))")
                .arg(QLatin1String(mezo), temp);
        };
        const QString nevTeszt = teszt(m_nevTiltas, OszlopMegnevezes, 100, "megnevezes");
        const QString kodTeszt = teszt(m_kodTiltas, OszlopTermekkod, 20, "termekkod");
        const QString cikkszamTeszt = teszt(m_cikkszamTiltas, OszlopCikkszam, 20, "cikkszam");
        if (!ertekek.isEmpty()) {
            QSqlQuery q = db::exec(conn, QStringLiteral("select %1, %2, %3").arg(nevTeszt, kodTeszt, cikkszamTeszt), ertekek);
            q.next();
            nevLetezik = q.value(0).toBool();
            kodLetezik = q.value(1).toBool();
            cikkszamLetezik = q.value(2).toBool();
        }
    }

    // 2. Name.
    if (Valasztott(OszlopMegnevezes)) {
        const QString nev = Csonkitas(CellaSzoveg(OszlopMegnevezes, r), 100, OszlopMegnevezes, r, QStringLiteral(" betűnél hosszabb megnevezés!"));
        sor.set(QStringLiteral("megnevezes"), nev);
        if (nev.isEmpty()) {
            sor.urites(QStringLiteral("megnevezes"));
            HibasCella(OszlopMegnevezes, r, QStringLiteral("): hiányzó/érvénytelen megnevezés!"));
        } else if (nevLetezik) {
            HibasCella(OszlopMegnevezes, r, QStringLiteral("): már létező megnevezés!"));
            sor.urites(QStringLiteral("megnevezes"));
        }
    }
    // 3. Unit.
    if (Valasztott(OszlopMee)) {
        const QString mee = Csonkitas(CellaSzoveg(OszlopMee, r), 5, OszlopMee, r, QStringLiteral(" betűnél hosszabb mennyiségi egység!"));
        sor.set(QStringLiteral("mee"), mee);
        if (mee.isEmpty()) {
            sor.urites(QStringLiteral("mee"));
            HibasCella(OszlopMee, r, QStringLiteral("): hiányzó/érvénytelen mennyiségi egység!"));
        }
    }
    // 4, 5. Prices; an empty or unreadable cell keeps the price.
    const auto ar = [&](QComboBox *combo, const char *mezo, const QString &hiba) {
        if (!Valasztott(combo))
            return;
        if (const std::optional<double> v = CellaSzam(combo, r))
            sor.set(QLatin1String(mezo), Kerekites(tizedes, *v));
        else
            HibasCella(combo, r, hiba);
    };
    ar(OszlopNettoar, "nettoar", QStringLiteral("): hiányzó/érvénytelen nettó egységár!"));
    ar(OszlopBruttoar, "bruttoar", QStringLiteral("): hiányzó/érvénytelen bruttó egységár!"));
    // 6. VAT key, then the price completion whenever a key is known.
    if (Valasztott(OszlopAfakulcs)) {
        const QString nev = CellaSzoveg(OszlopAfakulcs, r);
        auto talalt = m_afakulcsok.constFind(nev);
        if (talalt == m_afakulcsok.constEnd())
            talalt = m_afakulcsok.insert(nev, AfakulcsKereses(nev, false));
        const TAfakulcs afa = *talalt;
        sor.set(QStringLiteral("afakod"), afa.Id);
        kulcs = afa.Kulcs;
        if (afa.Id == 0) {
            HibasCella(OszlopAfakulcs, r, QStringLiteral("): hiányzó/érvénytelen ÁFA kulcs megnevezés!"));
            sor.urites(QStringLiteral("afakod"));
        }
    }
    if (sor.ertek(QStringLiteral("afakod")).toInt() != 0) {
        const bool netto = Valasztott(OszlopNettoar);
        const bool brutto = Valasztott(OszlopBruttoar);
        const bool bruttobolNetto = netto != brutto ? brutto : m_bruttoar;
        double n = sor.ertek(QStringLiteral("nettoar")).toDouble();
        double b = sor.ertek(QStringLiteral("bruttoar")).toDouble();
        if (bruttobolNetto)
            n = NettoBruttobol(tizedes, b, kulcs);
        else
            b = Kerekites(tizedes, n + AfaNettobol(tizedes, n, kulcs));
        if (std::fabs(n) >= ArHatar || std::fabs(b) >= ArHatar) {
            n = 0;
            b = 0;
            HibasSor(r, QStringLiteral("): túl nagy egységár!"));
        }
        sor.set(QStringLiteral("nettoar"), n);
        sor.set(QStringLiteral("bruttoar"), b);
    }
    // 7, 8. Product code and item number.
    const auto kod = [&](QComboBox *combo, const char *mezo, bool letezik, const QString &vegzodes, const QString &hiba) {
        if (!Valasztott(combo))
            return;
        const QString s = Csonkitas(CellaSzoveg(combo, r), 20, combo, r, vegzodes);
        sor.set(QLatin1String(mezo), s);
        if (letezik) {
            HibasCella(combo, r, hiba);
            sor.urites(QStringLiteral("megnevezes"));
        }
    };
    kod(OszlopTermekkod, "termekkod", kodLetezik, QStringLiteral(" betűnél hosszabb termékkód!"), QStringLiteral("): már létező termékkód!"));
    kod(OszlopCikkszam, "cikkszam", cikkszamLetezik, QStringLiteral(" betűnél hosszabb cikkszám!"), QStringLiteral("): már létező cikkszám!"));
    // 9 to 12.
    if (Valasztott(OszlopVTSZ))
        sor.set(QStringLiteral("vtsz"), Csonkitas(CellaSzoveg(OszlopVTSZ, r), 15, OszlopVTSZ, r, QStringLiteral(" betűnél hosszabb Vtsz/Teszor szám!")));
    if (Valasztott(OszlopMegjegyzesSzla))
        sor.set(QStringLiteral("megjegyzesszla"), CellaNyers(OszlopMegjegyzesSzla, r));
    if (Valasztott(OszlopMegjegyzes))
        sor.set(QStringLiteral("megjegyzes"), CellaNyers(OszlopMegjegyzes, r));
    if (Valasztott(OszlopCsoport1))
        sor.set(QStringLiteral("tcsop1"),
                Csonkitas(CellaSzoveg(OszlopCsoport1, r), 30, OszlopCsoport1, r, QStringLiteral(" betűnél hosszabb csoport megnevezés!")));
    // 13. Any text in the stock-keeping cell makes a product without stock keeping.
    if (uj && Valasztott(OszlopKeszletkezeles) && !CellaSzoveg(OszlopKeszletkezeles, r).isEmpty())
        sor.urites(QStringLiteral("keszletkezeles"));
    // 14, 15. Minimum stocks of stock-kept products; an unreadable cell gives 0.
    if (sor.ertek(QStringLiteral("keszletkezeles")).toString() == QLatin1String("T")) {
        const auto minimum = [&](QComboBox *combo, const char *mezo) {
            if (Valasztott(combo))
                sor.set(QLatin1String(mezo), Kerekites(Futas.MennyisegTizedes, CellaSzam(combo, r).value_or(0)));
        };
        minimum(OszlopMinKeszlet, "minkeszlet");
        if (RMinkeszletes())
            minimum(OszlopRMinKeszlet, "rminkeszlet");
    }
    // 16. Shelf.
    if (Polchelyes() && Valasztott(OszlopPolchely))
        sor.set(QStringLiteral("polchelyazonosito"),
                Csonkitas(CellaSzoveg(OszlopPolchely, r), 20, OszlopPolchely, r, QStringLiteral(" betűnél hosszabb polchely elnevezés!")));
    // 17. A row without name, unit or VAT key is not stored.
    sor.set(QStringLiteral("afaszazalek"), kulcs);
    if (sor.ures(QStringLiteral("megnevezes")) || sor.ures(QStringLiteral("mee")) || sor.ertek(QStringLiteral("afakod")).toInt() == 0) {
        Kihagyva(r);
        return;
    }
    sor.beszuras(conn, temp);
}

QString TTermekImportForm::ElonezetSQL() const
{
    return QStringLiteral(
               "select t.id, t.megnevezes, t.termekkod, t.cikkszam, t.vtsz, t.nettoar, t.bruttoar, "
               "(select a.rovidnev from afakulcs a where a.id=t.afakod) as afakulcs, t.tcsop1, t.mee, t.minkeszlet, t.rminkeszlet, "
               "case when t.keszletkezeles='T' then 'Igen' else 'Nem' end as calckeszletkezeles, "
               "trim(left(t.megjegyzesszla, 255)) as calcmegjegyzesszla, trim(left(t.megjegyzes, 255)) as calcmegjegyzes, "
               "t.polchelyazonosito from %1 t order by t.id")
        .arg(TempTablaNev(Tabla));
}

void TTermekImportForm::BeolvasasVege()
{
    const bool uj = ImportMod == QLatin1Char('U');
    const bool arak = uj || Valasztott(OszlopNettoar) || Valasztott(OszlopBruttoar) || Valasztott(OszlopAfakulcs);
    const int d = Futas.EgysegarTizedes;
    const int m = Futas.MennyisegTizedes;
    ElonezetOszlopBeallitas(QStringLiteral("id"), QString(), 0, false);
    ElonezetOszlopBeallitas(QStringLiteral("megnevezes"), QStringLiteral("Megnevezés"), 35, true);
    ElonezetOszlopBeallitas(QStringLiteral("termekkod"), QStringLiteral("Termékkód"), 13, Valasztott(OszlopTermekkod));
    ElonezetOszlopBeallitas(QStringLiteral("cikkszam"), QStringLiteral("Cikkszám"), 15, Valasztott(OszlopCikkszam));
    ElonezetOszlopBeallitas(QStringLiteral("vtsz"), QStringLiteral("Vtsz/Teszor"), 15, Valasztott(OszlopVTSZ));
    ElonezetOszlopBeallitas(QStringLiteral("nettoar"), QStringLiteral("Nettó egységár"), 12, arak, d, QStringLiteral("Ft"));
    ElonezetOszlopBeallitas(QStringLiteral("bruttoar"), QStringLiteral("Bruttó egységár"), 12, arak, d, QStringLiteral("Ft"));
    ElonezetOszlopBeallitas(QStringLiteral("afakulcs"), QStringLiteral("ÁFA"), 5, arak, -1, QString(), true);
    ElonezetOszlopBeallitas(QStringLiteral("tcsop1"), QStringLiteral("Csoport"), 30, Valasztott(OszlopCsoport1));
    ElonezetOszlopBeallitas(QStringLiteral("mee"), QStringLiteral("Mee."), 5, uj || Valasztott(OszlopMee));
    ElonezetOszlopBeallitas(QStringLiteral("minkeszlet"), QStringLiteral("Min. készlet"), 10, Valasztott(OszlopMinKeszlet), m);
    ElonezetOszlopBeallitas(QStringLiteral("rminkeszlet"), QStringLiteral("Raktárankénti min."), 10,
                            RMinkeszletes() && Valasztott(OszlopRMinKeszlet), m);
    // In mode 'M' the letter stored by an earlier run counts: the column shows the current stock keeping.
    ElonezetOszlopBeallitas(QStringLiteral("calckeszletkezeles"), QStringLiteral("Készletkezelés"), 12,
                            OszlopKeszletkezeles->currentIndex() > 0, -1, QString(), true);
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzesszla"), QStringLiteral("Bizonylat megjegyzés"), 50, Valasztott(OszlopMegjegyzesSzla));
    ElonezetOszlopBeallitas(QStringLiteral("calcmegjegyzes"), QStringLiteral("Megjegyzés"), 50, Valasztott(OszlopMegjegyzes));
    ElonezetOszlopBeallitas(QStringLiteral("polchelyazonosito"), QStringLiteral("Polchely"), 20, Polchelyes() && Valasztott(OszlopPolchely));
}

bool TTermekImportForm::ImportalasVeglegesitese()
{
    return VeglegesIras(QStringLiteral("Biztos benne, hogy a táblázatban szereplő adatokat szeretné beemelni a terméknyilvántartásba?"),
                        [this](const QSqlRecord &sor, QStringList &figyelmeztetesek) { return TermekIras(sor, figyelmeztetesek); });
}

bool TTermekImportForm::TermekIras(const QSqlRecord &sor, QStringList &figyelmeztetesek)
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool uj = ImportMod == QLatin1Char('U');
    const int termekId = sor.value(QStringLiteral("termekid")).toInt();
    ImportSor iras;
    const auto ertek = [&](const char *mezo) { return sor.value(QLatin1String(mezo)); };
    const auto szoveg = [&](const char *mezo) { return UresbolNull(sor.value(QLatin1String(mezo))); };
    const bool nev = Valasztott(OszlopMegnevezes);
    const bool kod = Valasztott(OszlopTermekkod);
    const bool cikkszam = Valasztott(OszlopCikkszam);
    const bool arak = uj || Valasztott(OszlopNettoar) || Valasztott(OszlopBruttoar) || Valasztott(OszlopAfakulcs);
    // The tests other workstations may have made fail since the check, in one statement.
    QVariantList ertekek;
    const auto teszt = [&](bool vizsgalt, const char *mezo) {
        const QString v = ertek(mezo).toString();
        if (!vizsgalt || v.isEmpty())
            return QStringLiteral("false");
        ertekek << v << termekId;
        return QStringLiteral("exists (select 1 from termek where %1=? and id<>?)").arg(QLatin1String(mezo));
    };
    const QString nevTeszt = teszt(nev && m_nevTiltas, "megnevezes");
    const QString kodTeszt = teszt(kod && m_kodTiltas, "termekkod");
    const QString cikkszamTeszt = teszt(cikkszam && m_cikkszamTiltas, "cikkszam");
    ertekek << ertek("afakod").toInt();
    QSqlQuery tesztek = db::exec(conn, QStringLiteral("select %1, %2, %3, not exists (select 1 from afakulcs where id=?)").arg(nevTeszt, kodTeszt, cikkszamTeszt),
                                 ertekek);
    tesztek.next();
    const std::pair<bool, QString> hibak[] = {
        {tesztek.value(0).toBool(), QStringLiteral("Már létező megnevezés!")},
        {tesztek.value(1).toBool(), QStringLiteral("Már létező termékkód!")},
        {tesztek.value(2).toBool(), QStringLiteral("Már létező cikkszám!")},
        {arak && tesztek.value(3).toBool(), QStringLiteral("Az ÁFA kulcs nem található meg az ÁFA törzsben!")},
    };
    bool rendben = true;
    for (const auto &[hiba, uzenet] : hibak) {
        if (hiba) {
            figyelmeztetesek << uzenet;
            rendben = false;
        }
    }
    if (nev)
        iras.set(QStringLiteral("megnevezes"), ertek("megnevezes"));
    if (kod)
        iras.set(QStringLiteral("termekkod"), szoveg("termekkod"));
    if (cikkszam)
        iras.set(QStringLiteral("cikkszam"), szoveg("cikkszam"));
    if (uj || Valasztott(OszlopMee))
        iras.set(QStringLiteral("mee"), ertek("mee"));
    if (Valasztott(OszlopVTSZ))
        iras.set(QStringLiteral("vtsz"), szoveg("vtsz"));
    if (Valasztott(OszlopMegjegyzes))
        iras.set(QStringLiteral("megjegyzes"), szoveg("megjegyzes"));
    if (Valasztott(OszlopMegjegyzesSzla))
        iras.set(QStringLiteral("megjegyzesszla"), szoveg("megjegyzesszla"));
    if (uj || Valasztott(OszlopMinKeszlet))
        iras.set(QStringLiteral("minkeszlet"), ertek("minkeszlet"));
    if (uj || (RMinkeszletes() && Valasztott(OszlopRMinKeszlet)))
        iras.set(QStringLiteral("rminkeszlet"), ertek("rminkeszlet"));
    if (uj)
        iras.set(QStringLiteral("keszletkezeles"), ertek("keszletkezeles").toString().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                                                                               : QVariant(QStringLiteral("T")));
    if (arak) {
        iras.set(QStringLiteral("nettoar"), ertek("nettoar"));
        iras.set(QStringLiteral("bruttoar"), ertek("bruttoar"));
        iras.set(QStringLiteral("afakod"), ertek("afakod"));
    }
    if (uj || Valasztott(OszlopCsoport1))
        iras.set(QStringLiteral("csoport1"), CsoportMentes(conn, ertek("tcsop1").toString().left(30).trimmed(), QStringLiteral("T")));
    if (!rendben)
        return false;

    int mentettId = termekId;
    if (uj) {
        iras.set(QStringLiteral("buildno"), 0);
        mentettId = iras.beszuras(conn, QStringLiteral("termek"));
    } else {
        const db::Versioned e = iras.modositas(conn, QStringLiteral("termek"), termekId, ertek("latottbuildno").toInt());
        if (e == db::Versioned::Deleted)
            return true;
        if (e == db::Versioned::Changed) {
            figyelmeztetesek << QStringLiteral("A termék adatait egy másik felhasználó módosította, így a mentés nem lehetséges!");
            return false;
        }
    }
    // The shelf location in the chosen warehouse (or the list's first).
    if (Polchelyes() && Valasztott(OszlopPolchely)) {
        const int raktar = RaktarCombo->currentIndex() >= 0 && RaktarCombo->isVisible() ? RaktarCombo->currentData().toInt()
                                                                                         : RaktarCombo->itemData(0).toInt();
        if (raktar > 0 && RekordLetezik(conn, raktar, QStringLiteral("raktar"), QStringLiteral("id"))) {
            if (!uj)
                db::exec(conn, QStringLiteral("delete from polchely where raktarid=? and termekid=?"), {raktar, mentettId});
            const QString polc = ertek("polchelyazonosito").toString().trimmed();
            if (!polc.isEmpty())
                db::exec(conn, QStringLiteral("insert into polchely (raktarid, termekid, azonosito) values (?, ?, ?)"), {raktar, mentettId, polc});
        }
    }
    return true;
}
