/*
 * Supplies what is particular to warehouse transfers to the common document editor,
 * BizonylatKiallitas. Atadas() describes the texts, settings and limits, and the overrides choose
 * warehouses, copy foreign source lines and print. A new header first gets its default warehouses,
 * and m_alapRaktar remembers the default for the later step that adapts a transfer built from
 * another document. That step sets the header's warehouses before it stamps the source onto the
 * lines. AtadasRogzitese is the entry point and runs one editor at a time.
 */
#include "documents/atadaskiallit.h"

#include "core/common.h"
#include "core/lists/megnyitok.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "documents/atadasnyomt.h"
#include "documents/bizonylatkiallittetel.h"
#include "platform/db/query.h"

#include <QComboBox>

namespace {

BizonylatFajta Atadas()
{
    BizonylatFajta f(Bizonylat::Atadas);
    f.ujCim = QStringLiteral("Új átadás rögzítése");
    f.modositasCim = QStringLiteral("Átadás módosítása");
    f.gridNev = QStringLiteral("Atadas_tetelek");
    f.keltAllithato = Beall::AtadasKelte;
    f.sugo = QStringLiteral("atadaskiallitas.htm");
    f.betoltesTorolte = QStringLiteral("Ezt az átadást egy másik felhasználó törölte a rendszerből!");
    f.mentesTorolte = QStringLiteral("Ezt az átadást egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
    f.mentesModositotta = QStringLiteral("Ezt az átadást egy másik felhasználó módosította, így a mentés nem lehetséges!");
    f.nincsTetel = QStringLiteral("Kérem, adjon meg legalább egy terméket az átadáshoz!");
    f.nyomtatasKerdes = QStringLiteral("Szeretné most kinyomtatni az átadásról készült bizonylatot?");
    f.nyomtatasHiba = QStringLiteral("Az átadás sikeresen el lett mentve, de a nyomtatás nem sikerült!\r"
                                     "Amennyiben elhárította a nyomtatást akadályozó problémát, úgy a bizonylatot bármikor utólag kinyomtathatja!");
    f.mentesHiba = QStringLiteral("Az átadás mentése során hiba lépett fel! A művelet visszavonva!");
    f.felsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bizonylathoz &felül (formázás dupla kattintással!)");
    f.alsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bizonylathoz &alul (formázás dupla kattintással!)");
    f.felsoMegjegyzesHiba = QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzése maximum 20 sorból állhat!\r"
                                           "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!");
    f.hivatkozasFelirat = QStringLiteral("Hivatkozás száma:");
    f.raktarakKozott = true;
    f.minimumMagassag = 600;
    f.arFelajanlas = Beall::AtadasArFelajanlas;
    f.forrasMegjegyzes = QStringLiteral("Ez az átadás a(z) ");
    f.hianyzoAdatok = QStringLiteral("A mentés nem lehetséges, mert a bizonylatot érintő adatokat (pl. termék, áfakulcs) egy másik felhasználó "
                                     "kitörölte!");
    return f;
}

bool Listaban(const QComboBox *combo, int id)
{
    // Row 0 of the warehouse lists does not count as a choice, so findData must give more than 0;
    // this also rejects -1, an id not found.
    return id > 0 && combo->findData(id) > 0;
}

} // namespace

TAtadasKiallitForm::TAtadasKiallitForm(QWidget *parent)
    : BizonylatKiallitas(Atadas(), parent)
{
    setObjectName(QStringLiteral("AtadasKiallitForm"));
}

bool TAtadasKiallitForm::Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla)
{
    // The print form lives just for this call, and its result goes back to the caller.
    TAtadasNyomtForm nyomtatas(this);
    return nyomtatas.Nyomtatas(id, elonezet, elonezetTipus, fejTabla, tetelTabla);
}

QList<QPair<QString, BeallitasTetel>> TAtadasKiallitForm::OpcionalisOszlopok() const
{
    // Pairs each optional column of the lines with the setting that belongs to it.
    return {{QStringLiteral("VTSZ"), Beall::AtadasVtsz},
            {QStringLiteral("CIKKSZAM"), Beall::AtadasCikkszam},
            {QStringLiteral("TERMEKKOD"), Beall::AtadasTermekkod}};
}

// Of a receipt or a delivery note only the stock-kept lines with a positive quantity move, at
// their discounted prices.
void TAtadasKiallitForm::IdegenForrasMasolasa(const QString &forrasTipus)
{
    // The condition names the source lines as bt, so it depends on Masolas using that alias.
    m_sorok.Masolas(forrasTipus, ForrasID, QStringLiteral("bt.mennyiseg>0 and bt.termekid in (select t.id from termek t where t.keszletkezeles='T')"));
    // Runs after the copy and on every line. The discounted price becomes the original price too,
    // so a line of 1000 sold at 900 continues as 900 with discount 0, and the discount cannot be
    // taken off twice.
    db::exec(DataModule1->MainConnection(),
             QStringLiteral("update %1 set kedvezmeny=0, origegysegarnetto=egysegarnetto, origegysegarbrutto=egysegarbrutto").arg(m_sorok.Tabla()));
}

// The user's default warehouse of this company when it may be chosen, else the default one of
// the list, else its first.
int TAtadasKiallitForm::AlapRaktar() const
{
    const int sajat = AktGepRaktarID();
    if (Listaban(ForrasRaktarCombo, sajat))
        return sajat;
    // Starts at 1 to pass over row 0, which is no warehouse.
    for (int i = 1; i < ForrasRaktarCombo->count(); ++i)
        if (ForrasRaktarCombo->itemData(i, AlapertelmezettSzerep).toBool())
            return ForrasRaktarCombo->itemData(i).toInt();
    // With nothing but row 0 in the list, the result is 0, meaning no warehouse.
    return ForrasRaktarCombo->count() > 1 ? ForrasRaktarCombo->itemData(1).toInt() : 0;
}

// A new transfer starts out of the default warehouse into none; started for one product of the
// product register, out of the warehouse the register shows.
void TAtadasKiallitForm::UjFejKezdoErtekek()
{
    // Kept for ForrasBizonylatbolKeszult, which needs the default even after the header's source
    // has changed. Before this it is 0, which Listaban refuses.
    m_alapRaktar = AlapRaktar();
    setFejErtek(QStringLiteral("FORRASRAKTAR"), m_alapRaktar);
    setFejErtek(QStringLiteral("CELRAKTAR"), 0);
    // The register is asked only when the transfer was started for one product; 0 leaves the
    // default source in place.
    const int raktar = SoloTermekID > 0 ? Megnyito().TermekRegiszterRaktar() : 0;
    if (raktar > 0) {
        // If the register's warehouse cannot be chosen here, the first one of the list is taken,
        // not the default set above.
        setFejErtek(QStringLiteral("FORRASRAKTAR"), Listaban(ForrasRaktarCombo, raktar) ? raktar
                                        : ForrasRaktarCombo->count() > 1 ? ForrasRaktarCombo->itemData(1).toInt()
                                                                         : 0);
    }
}

// Built from a receipt the goods go from its warehouse to the default one; built from a delivery
// note, from the default warehouse back to the note's.
void TAtadasKiallitForm::ForrasBizonylatbolKeszult()
{
    const QSqlDatabase conn = DataModule1->MainConnection();
    const QString tabla = TempTablaNev(m_fajta.tempTetel);
    const bool bevetel = ForrasBizonylatTabla.compare(QLatin1String("BEVETBIZONYLAT"), Qt::CaseInsensitive) == 0;
    // The line with the lowest id speaks for the whole source document. With no line there is no
    // warehouse to take over, and the header keeps its starting values.
    const QVariant elso = db::scalar(conn, QStringLiteral("select raktarid from %1 order by id limit 1").arg(tabla));
    if (elso.isValid()) {
        const int w = elso.toInt();
        if (bevetel) {
            // A receipt into warehouse 3 with default 1 gives source 3 and target 1. A receipt
            // into 1 gives source 1 and leaves the target at none, because a transfer needs two
            // different warehouses.
            if (Listaban(ForrasRaktarCombo, w)) {
                setFejErtek(QStringLiteral("FORRASRAKTAR"), w);
                if (m_alapRaktar != w && Listaban(CelRaktarCombo, m_alapRaktar))
                    setFejErtek(QStringLiteral("CELRAKTAR"), m_alapRaktar);
            }
        } else if (w != ForrasRaktar() && Listaban(CelRaktarCombo, w)) {
            // A delivery note from warehouse 3 with default 1 keeps source 1 and gets target 3; a
            // note from 1 itself sets no target.
            setFejErtek(QStringLiteral("CELRAKTAR"), w);
        }
        // Must follow the header changes above, since all lines take the source warehouse just
        // settled, whatever warehouse they were copied with.
        db::exec(conn, QStringLiteral("update %1 set raktarid=?").arg(tabla), {ForrasRaktar()});
        TeteladatokFrissitese();
    }
    // Receipts and other sources have separate settings for this; unless the setting is "1", the
    // copied prices stay.
    if (BeallitasOlvas(bevetel ? Beall::AtadasBevetbolAr : Beall::AtadasKiadasbolAr) == QLatin1String("1"))
        ArakUjraSzamolasa();
    AlapertelmezettSablon();
}

int AtadasRogzitese(QWidget *hivo, int modositandoId, int forrasId, int soloTermekId, const QString &forrasTabla)
{
    // An editor or item dialog already open makes this return 0, the same result as when nothing
    // is saved.
    if (HatterbenNyitva(EgyPeldany<TAtadasKiallitForm>()) || HatterbenNyitva(EgyPeldany<TBizonylatKiallitTetelForm>()))
        return 0;
    TAtadasKiallitForm form(hivo);
    // Set before Megnyitas, because the steps that build the transfer read it to tell a receipt
    // from a delivery note.
    form.ForrasBizonylatTabla = forrasTabla;
    return form.Megnyitas(modositandoId, forrasId, false, soloTermekId);
}
