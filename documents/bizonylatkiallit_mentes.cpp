#include "documents/bizonylatkiallit.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/datumvalaszto.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <functional>

namespace {

const QString Figyelmeztetes_ = QStringLiteral("Figyelmeztetés");

QSqlDatabase Kapcsolat()
{
    return DataModule1->MainConnection();
}

// The header columns a save writes, in one order for the insert and the update; the kind adds its
// reference field and its partner or warehouses.
const QStringList FejMezok{
    QStringLiteral("bizonylatszam"), QStringLiteral("ev"), QStringLiteral("sorszam"), QStringLiteral("kiallitonev"),
    QStringLiteral("kiallitoadatok"), QStringLiteral("kelt"), QStringLiteral("netto"), QStringLiteral("afa"), QStringLiteral("brutto"), QStringLiteral("felsomegjegyzes"),
    QStringLiteral("alsomegjegyzes"), QStringLiteral("peldanyszam"), QStringLiteral("buildno"),
    QStringLiteral("tizedesbeallitasok"), QStringLiteral("logoid"), QStringLiteral("felhasznalonev")};

// Work of a single statement, told as a transaction of it would be: false when the statement
// failed, a lost connection passed on.
bool EgyUtasitas(const std::function<void()> &munka)
{
    try {
        munka();
        return true;
    } catch (const db::SqlError &hiba) {
        if (hiba.connectionLost())
            throw;
        return false;
    }
}

} // namespace

bool BizonylatKiallitas::Ellenorzesok(int mod)
{
    Beolvasas();
    if (mod == 0) {
        HivatkozasiSzam->setText(SortoresekCsereje(HivatkozasiSzam->text()).trimmed());
        setFejErtek(m_fajta.hivatkozasMezo, HivatkozasiSzam->text());
        if (FejErtek(QStringLiteral("KIALLITONEV")).toString().trimmed().isEmpty())
            return Hiba(QStringLiteral("Hiányzik a kiállító neve!"), KiallitoNev);
        if (FejErtek(QStringLiteral("KIALLITOADATOK")).toString().trimmed().isEmpty())
            return Hiba(QStringLiteral("Hiányoznak a kiállító adatai!"), KiallitoAdatok);
        if (UgyfelNev && !UgyfelAdatok->toPlainText().trimmed().isEmpty() && UgyfelID() == 0)
            return Hiba(QStringLiteral("Kérem, válasszon ki egy partnert!"), UgyfelNev);
        if (UgyfelNev && SorokSzama(UgyfelAdatok->toPlainText()) > 12)
            return Hiba(QStringLiteral("A helyes bizonylatkép érdekében a partnerhez tartozó adatok maximum 12 sorból állhatnak!"), UgyfelAdatok);
        if (m_fajta.raktarakKozott && !RaktarEllenorzesek())
            return false;
        if (SorokSzama(FelsoMegjegyzes->toPlainText()) > 20)
            return Hiba(m_fajta.felsoMegjegyzesHiba, FelsoMegjegyzes);
        if (TetelekSzama() == 0)
            return Hiba(m_fajta.nincsTetel, Grid);
        const int v = Futas.VegosszegTizedes;
        if (qAbs(Kerekites(v, m_vegnetto) + Kerekites(v, m_vegafa)) >= 1e11)
            return Hiba(QStringLiteral("A bruttó végösszeg túl nagy!"), nullptr);
    }
    if (m_fajta.jovobeliKeltTilos && Kelt() > sys::today())
        return Hiba(m_fajta.jovobeliKeltHiba, KeltEdit);
    if (mod == 1) {
        if (m_fajta.kedvezmeny) {
            const int sor = NemKedvezmenyezhetoTermek(0, m_fajta.tempTetel);
            if (sor > 0) {
                SorKereses(sor);
                return Hiba(QStringLiteral("A megadott tételhez nem adható meg kedvezmény, mivel az letiltásra került a tétel adatlapján!"), Grid);
            }
        }
        if (!TorlesekEllenorzese())
            return false;
    }
    return TovabbiEllenorzesok(mod);
}

// The two warehouses of a move, chosen and different.
bool BizonylatKiallitas::RaktarEllenorzesek()
{
    const int forras = ForrasRaktar();
    const int cel = FejErtek(QStringLiteral("CELRAKTAR")).toInt();
    if (forras < 1)
        return Hiba(QStringLiteral("Kérem, válassza ki az árukiadó raktárt!"), ForrasRaktarCombo);
    if (cel < 1)
        return Hiba(QStringLiteral("Kérem, válassza ki a bevételező raktárt!"), CelRaktarCombo);
    if (forras == cel)
        return Hiba(QStringLiteral("Átadás esetén az árukiadó- és a bevételező raktár nem lehet ugyanaz!"), CelRaktarCombo);
    return true;
}

// What other users may have deleted since the document was filled in, asked in one statement and
// told in this order: the partner, a move's two warehouses, then the warehouse, product or VAT
// code of any line. The same statement reads the settings the attempt acts on.
bool BizonylatKiallitas::TorlesekEllenorzese()
{
    struct Kerdes {
        QString feltetel;
        QString uzenet;
        QWidget *fokusz;
    };
    QList<Kerdes> kerdesek;
    QVariantList ertekek;
    const QString letezik = QStringLiteral("exists (select 1 from %1 where id=?)");
    if (UgyfelID() > 0) {
        kerdesek.append({letezik.arg(QStringLiteral("ugyfel")), QStringLiteral("A kiválasztott partnert egy másik felhasználó kitörölte!"), UgyfelNev});
        ertekek << UgyfelID();
    }
    if (m_fajta.raktarakKozott)
        for (const auto &[id, combo] : {std::pair{ForrasRaktar(), ForrasRaktarCombo}, std::pair{FejErtek(QStringLiteral("CELRAKTAR")).toInt(), CelRaktarCombo}}) {
            kerdesek.append({letezik.arg(QStringLiteral("raktar")), QStringLiteral("A kiválasztott raktárt egy másik felhasználó kitörölte!"), combo});
            ertekek << id;
        }
    // A move's warehouses are asked above, and its target rows, copies of the source rows the save
    // makes afresh, stand or fall with them.
    const QString tetelek = TempTablaNev(m_fajta.tempTetel);
    kerdesek.append({(m_fajta.raktarakKozott ? QStringLiteral("(select count(*) from %1 tmp, termek t, afakulcs a "
                                                              "where tmp.termekid=t.id and tmp.afakod=a.id and %2)")
                                             : QStringLiteral("(select count(*) from %1 tmp, raktar r, termek t, afakulcs a "
                                                              "where tmp.raktarid=r.id and tmp.termekid=t.id and tmp.afakod=a.id and %2)"))
                             .arg(tetelek, TetelSzuro())
                         + QStringLiteral("=(select count(*) from %1 where %2)").arg(tetelek, TetelSzuro()),
                     m_fajta.hianyzoAdatok, nullptr});
    QStringList feltetelek;
    for (const Kerdes &k : kerdesek)
        feltetelek << k.feltetel;
    feltetelek << MentesBeallitasOszlopok(ertekek);
    QSqlQuery valasz = db::exec(Kapcsolat(), QStringLiteral("select ") + feltetelek.join(u','), ertekek);
    valasz.next();
    for (int i = 0; i < kerdesek.size(); ++i)
        if (!valasz.value(i).toBool())
            return Hiba(kerdesek.at(i).uzenet, kerdesek.at(i).fokusz);
    MentesBeallitasokOlvasasa(valasz, kerdesek.size());
    return true;
}

// The totals of the lines and the user, as every post of the header writes them.
void BizonylatKiallitas::FejOsszegek()
{
    if (!m_osszesenErvenyes)
        CalcOsszesen();
    const int v = Futas.VegosszegTizedes;
    const double netto = Kerekites(v, m_vegnetto);
    const double afa = Kerekites(v, m_vegafa);
    setFejErtek(QStringLiteral("NETTO"), netto);
    setFejErtek(QStringLiteral("AFA"), afa);
    setFejErtek(QStringLiteral("BRUTTO"), Kerekites(v, netto + afa));
    setFejErtek(QStringLiteral("FELHASZNALONEV"), Futas.AktFelhasznaloNev.toUpper() == QLatin1String("RENDSZERGAZDA")
                                                      ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(Futas.AktLoginNev));
}

bool BizonylatKiallitas::Elokeszites(bool sorokkal)
{
    if (!Ellenorzesok(0))
        return false;
    FejOsszegek();
    // The save's attempt posts the header in the statement that stores it.
    if (!sorokkal)
        return true;
    const auto iras = [this] {
        FejIras(TetelSzuro());
        if (m_fajta.raktarakKozott)
            CelSorokEpitese();
    };
    // Without a move's target rows the header and the stamp are one statement, whole or not at all.
    const bool ok = m_fajta.raktarakKozott ? db::transaction(Kapcsolat(), iras) : EgyUtasitas(iras);
    // The grid shows none of the stamped columns, so its lines stay as they are.
    if (!ok)
        Figyelmeztetes(QStringLiteral("Az adatok mentésének előkészítése során hiba lépett fel! A művelet visszavonva!"), Figyelmeztetes_);
    return ok;
}

// A new document's header goes into its temporary table as the window opens, as a loaded one's
// copy does, so that the posts of the save and the preview only update it: the save's first
// statement then adds no first row to a table just made. A failure is left to the save's post,
// which inserts the header then and tells of it.
void BizonylatKiallitas::UjFejIrasa()
{
    FejOsszegek();
    EgyUtasitas([this] { FejIras(QString()); });
}

// A move adds its quantity to every warehouse but its source.
int BizonylatKiallitas::KeszletElojel(int raktarId) const
{
    return m_sorok.Elojel(m_fajta.raktarakKozott && raktarId != ForrasRaktar());
}

// One attempt inside its transaction: the header, the stock test under the products' row locks,
// then the lines in the order of their ids. False with uzenet set when it must not be retried.
bool BizonylatKiallitas::MentesiKiserlet(int &id, QString &uzenet)
{
    // With no stock test between them, a new document's header and lines go in as one statement.
    const bool sorokkal = ModositandoID == 0 && !KeszletTesztKell();
    if (!FejMentese(id, uzenet, sorokkal))
        return false;
    if (sorokkal)
        return true;
    // The stock test reads a move's target rows from the temporary line table.
    if (m_fajta.raktarakKozott && KeszletTesztKell())
        CelSorokEpitese();
    if (!KeszletRendben(uzenet))
        return false;
    m_sorok.Mentes(id, FejErtek(QStringLiteral("KELT")).toDateTime(), ModositandoID != 0, TetelSzuro(), CelRaktar());
    return true;
}

int BizonylatKiallitas::CelRaktar() const
{
    return m_fajta.raktarakKozott ? FejErtek(QStringLiteral("CELRAKTAR")).toInt() : 0;
}

void BizonylatKiallitas::CelSorokEpitese()
{
    m_sorok.CelSorok(CelRaktar(), TetelSzuro());
}

// The number is taken again in every attempt, under a lock of the kind and year, so that
// simultaneous saves queue instead of colliding on the unique number. A modification keeps its
// own number in its own year and takes the next one of another year.
void BizonylatKiallitas::SzamUjraFelvetele()
{
    const int ev = Kelt().year();
    if (ModositandoID != 0 && ev == EredetiEv)
        return;
    const int sorszam = KovetkezoSorszam(ev, m_fajta.elotag, m_fajta.fejTabla, m_fajta.zarKulcs());
    const QString szam = BizonylatszamFormat(ev, sorszam, m_fajta.elotag);
    setFejErtek(QStringLiteral("EV"), ev);
    setFejErtek(QStringLiteral("SORSZAM"), sorszam);
    setFejErtek(QStringLiteral("BIZONYLATSZAM"), szam);
    BizonylatszamLabel->setText(szam);
}

// The header is posted into its temporary table and stored from there in one statement, with the
// number as the attempt took it. A modification writes only over the version it loaded. A new
// header's lines go in with it when sorokkal is set.
bool BizonylatKiallitas::FejMentese(int &id, QString &uzenet, bool sorokkal)
{
    const QSqlDatabase conn = Kapcsolat();
    const QStringList mezok = FejMezok + QStringList{m_fajta.hivatkozasMezo.toLower()}
                            + (m_fajta.raktarakKozott ? QStringList{QStringLiteral("forrasraktar"), QStringLiteral("celraktar")}
                                                      : QStringList{QStringLiteral("ugyfelid"), QStringLiteral("ugyfelnev"), QStringLiteral("ugyfeladatok")});
    SzamUjraFelvetele();
    QVariantList ertekek;
    const QString iras = QStringLiteral("tmp as (%1 returning *)").arg(FejIrasSQL(ertekek));
    if (ModositandoID == 0) {
        QString sql = QStringLiteral("with %1, fej as (insert into %2 (%3) select %3 from tmp returning id)")
                          .arg(iras, m_fajta.fejTabla, mezok.join(u','));
        sql += sorokkal ? QStringLiteral(", sorok as (%1)")
                              .arg(m_sorok.MentesSQL(std::nullopt, FejErtek(QStringLiteral("KELT")).toDateTime(), TetelSzuro(), CelRaktar(), ertekek))
                        : QString();
        id = db::scalar(conn, sql + QStringLiteral(" select id from fej"), ertekek).toInt();
        return true;
    }
    QStringList beallitas;
    for (const QString &m : mezok)
        if (m != QLatin1String("buildno"))
            beallitas << QStringLiteral("%1=tmp.%1").arg(m);
    const db::Versioned irva = db::updateVersioned(conn, m_fajta.fejTabla, beallitas.join(u','), ertekek, ModositandoID, m_betoltottBuildno,
                                                   QStringLiteral("tmp"), iras);
    if (irva != db::Versioned::Written) {
        uzenet = irva == db::Versioned::Changed ? m_fajta.mentesModositotta : m_fajta.mentesTorolte;
        return false;
    }
    id = ModositandoID;
    return true;
}
