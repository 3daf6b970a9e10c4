/*
 * Adapts the general document editor BizonylatKiallitas to delivery notes. The constructor hands
 * over a description with the texts and settings of the kind, and the overrides add the partner
 * block, a date check, printing, the optional columns and the pricing of lines taken from a source
 * document. SzallitolevelRogzitese is the way in: it refuses a second editor, names the source
 * table and runs the window until it returns an id.
 */
#include "documents/szallitolevelkiallit.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/datumvalaszto.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/szallitolevelnyomt.h"
#include "platform/db/query.h"

#include <QSqlQuery>

namespace {

// Works on a copy of Bizonylat::Kiadas, so whatever isn't assigned here keeps the value it has
// there, and the shared description stays unchanged.
BizonylatFajta Szallitolevel()
{
    BizonylatFajta f(Bizonylat::Kiadas);
    f.ujCim = QStringLiteral("Új kiadás rögzítése");
    f.modositasCim = QStringLiteral("Kiadás módosítása");
    f.gridNev = QStringLiteral("Szallitolevel_tetelek");
    f.keltAllithato = Beall::SzallitolevelKelte;
    f.sugo = QStringLiteral("szallitolevelkiallitas.htm");
    f.betoltesTorolte = QStringLiteral("Ezt a kiadást egy másik felhasználó törölte a rendszerből!");
    f.mentesTorolte = QStringLiteral("Ezt a kiadást egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
    f.mentesModositotta = QStringLiteral("Ezt a kiadást egy másik felhasználó módosította, így a mentés nem lehetséges!");
    f.nincsTetel = QStringLiteral("Kérem, rögzítsen legalább egy tételt a bizonylatra!");
    f.nyomtatasKerdes = QStringLiteral("Szeretné most kinyomtatni a kiadásról készült bizonylatot?");
    f.nyomtatasHiba = QStringLiteral("A kiadás sikeresen el lett mentve, de a nyomtatás nem sikerült!\r"
                                     "Amennyiben elhárította a nyomtatást akadályozó problémát, úgy a bizonylatot bármikor utólag kinyomtathatja!");
    f.mentesHiba = QStringLiteral("A kiadás mentése során hiba lépett fel! A művelet visszavonva!");
    f.felsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bizonylathoz &felül (formázás dupla kattintással!)");
    f.alsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bizonylathoz &alul (formázás dupla kattintással!)");
    f.felsoMegjegyzesHiba = QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzése maximum 20 sorból állhat!\r"
                                           "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!");
    f.hivatkozasMezo = QStringLiteral("MEGRENDELESSZAMA");
    f.hivatkozasFelirat = QStringLiteral("Megrendelés száma:");
    f.hivatkozasHossz = 13;
    // Future dates are not forbidden for this kind; the only date rule added in this class is the
    // strict-mode one in TovabbiEllenorzesok.
    f.jovobeliKeltTilos = false;
    f.kedvezmeny = true;
    f.arFelajanlas = Beall::SzallitolevelArFelajanlas;
    f.forrasMegjegyzes = QStringLiteral("Ez a kiadás a(z) ");
    return f;
}

} // namespace

TSzallitolevelKiallitForm::TSzallitolevelKiallitForm(QWidget *parent)
    : BizonylatKiallitas(Szallitolevel(), parent)
{
    setObjectName(QStringLiteral("SzallitolevelKiallitForm"));
}

// Chooses the parts of the partner block: tax numbers and delivery address are always requested,
// the telephone only if its setting is "1". PartnerBlokk fills nev and adatok.
bool TSzallitolevelKiallitForm::PartnerAdatok(int ugyfelId, QString &nev, QString &adatok) const
{
    PartnerBlokkResz resz;
    resz.adoszamok = true;
    resz.szallitasiCim = true;
    resz.telefon = BeallitasOlvas(Beall::SzallitolevelPartnerTel) == QLatin1String("1");
    return PartnerBlokk(ugyfelId, resz, nev, adatok);
}

// In strict mode a new note may not be dated before the latest note of its year.
bool TSzallitolevelKiallitForm::TovabbiEllenorzesok(int mod)
{
    // The date check applies only to a new document, when mod is 1 and the strict setting is on;
    // modifying a stored note skips it.
    if (mod != 1 || ModositandoID != 0 || BeallitasOlvas(Beall::SzallitolevelSzigoru) != QLatin1String("1"))
        return true;
    // The year comes from the new note's own date, so notes of other years don't restrict it.
    const QVariant utolso = db::scalar(DataModule1->MainConnection(), QStringLiteral("select kelt from szallitolevel where ev=? order by kelt desc limit 1"),
                                       {Kelt().year()});
    // Without a note in that year there is nothing to compare. An equal date passes: if the latest
    // is 10 March, 10 March is accepted and 9 March refused.
    if (utolso.isValid() && Kelt() < utolso.toDate())
        return Hiba(QStringLiteral("Már kiállított szállítólevelek miatt a bizonylat kelte nem lehet korábbi a következő dátumnál: ")
                        + RovidDatum(utolso.toDate()),
                    KeltEdit);
    return true;
}

// The table names are passed through, so the caller decides which header and line tables are
// printed.
bool TSzallitolevelKiallitForm::Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla)
{
    TSzallitolevelNyomtForm nyomtatas(this);
    return nyomtatas.Nyomtatas(id, elonezet, elonezetTipus, fejTabla, tetelTabla);
}

// Pairs each optional line column with the setting that belongs to it.
QList<QPair<QString, BeallitasTetel>> TSzallitolevelKiallitForm::OpcionalisOszlopok() const
{
    return {{QStringLiteral("VTSZ"), Beall::SzallitolevelVtsz},
            {QStringLiteral("CIKKSZAM"), Beall::SzallitolevelCikkszam},
            {QStringLiteral("TERMEKKOD"), Beall::SzallitolevelTermekkod}};
}

// Prices are recalculated only if the setting is "1"; otherwise this step leaves the lines as they
// were taken over.
void TSzallitolevelKiallitForm::ForrasBizonylatbolKeszult()
{
    if (BeallitasOlvas(Beall::KiadasBevetbolAr) == QLatin1String("1"))
        ArakUjraSzamolasa();
}

int SzallitolevelRogzitese(QWidget *hivo, int modositandoId, int forrasId, bool ellentetes, int soloTermekId, const QString &forrasTabla)
{
    // The editor and its line dialog are single instances, so if either is already open nothing
    // new is started and 0 is returned, the same as when nothing is saved.
    if (HatterbenNyitva(EgyPeldany<TSzallitolevelKiallitForm>()) || HatterbenNyitva(EgyPeldany<TBizonylatKiallitTetelForm>()))
        return 0;
    TSzallitolevelKiallitForm form(hivo);
    // Must be set before Megnyitas, which receives the source id that belongs to this table.
    form.ForrasBizonylatTabla = forrasTabla;
    return form.Megnyitas(modositandoId, forrasId, ellentetes, soloTermekId);
}
