/*
 * Supplies the register of stocktake corrections with what is particular to it, while
 * BizonylatNyilvantartas runs the window. Leltarak describes the query, columns and texts; the
 * filter dialog's values become conditions on the header, on the lines and on the number of lines.
 * The total is then summed from the temporary list table. The functions at the end open the
 * register from the main window or, for one correction, from the movement list.
 */
#include "documents/leltarnyilv.h"

#include "core/bizonylattipusok.h"
#include "core/jogok.h"
#include "core/dmunit.h"
#include "core/lists/megnyitok.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/gridlablec.h"
#include "documents/bizonylatlistanyomt.h"
#include "core/filters/bizonylatszures.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarnyomt.h"
#include "platform/db/query.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The line conditions are the documents' own; the warehouse is the header's.
const BizonylatSzuresMezok LeltarMezok{QStringLiteral("b"),   QStringLiteral("bt"),
                                       Bizonylat::Leltar.fejTabla, QStringLiteral("a leltárkorrekció"),
                                       QStringLiteral("cim"), QStringLiteral("a cím, megnevezés"),
                                       true,                  QStringLiteral("a korrigált mennyiség")};

// Starts from the common description of the kind and adds the register's own settings. The aliases
// b and bt must agree with those in LeltarMezok and in the conditions of LeltarSzuroFeltetelek,
// which are written as plain SQL text.
BizonylatNyilvLeiras Leltarak()
{
    BizonylatNyilvLeiras l(Bizonylat::Leltar);
    l.fejAlias = QStringLiteral("b");
    l.tetelAlias = QStringLiteral("bt");
    l.listaTabla = QStringLiteral("#templeltarnyilv");
    // The lines are counted from the document index alone, without reading each line.
    l.mezok = QStringLiteral("B.ID,B.KELT,B.CIM,B.BUILDNO,B.TIZEDESBEALLITASOK,B.FELHASZNALONEV, \n"
                             "(select r.megnevezes from raktar r where r.id=b.raktarid) RAKTARNEVE, \n"
                             "(select count(*) from biztetel where biztetel.fejtipus='%1' and biztetel.fejid=b.ID) as TETELSZAM ")
                  .arg(l.tipus);
    // The field names must match the columns selected above; RAKTARNEVE and TETELSZAM are aliases
    // given there. TETELSZAM is also named in the Excel total, the line-count range, the sum and
    // the footer, so a renaming has to reach them all.
    l.oszlopok = {{.mezo = QStringLiteral("ID"), .felirat = QStringLiteral("Sorszám"), .szelesseg = 9, .jobbraNyomtatva = true},
                  {QStringLiteral("KELT"), QStringLiteral("Kelt"), 12, true, -1, QString(), true, true},
                  {QStringLiteral("RAKTARNEVE"), QStringLiteral("Raktár"), 30},
                  {QStringLiteral("CIM"), QStringLiteral("Cím, megnevezés"), 55},
                  {QStringLiteral("TETELSZAM"), QStringLiteral("Korrigált tételek"), 16, true, 0, QStringLiteral(" db")}};
    l.cim = QStringLiteral("Leltárkorrekciók áttekintése");
    l.objektumNev = QStringLiteral("LeltarnyilvForm");
    l.gridNev = QStringLiteral("Leltarkorrekciok");
    l.sugo = QStringLiteral("leltarnyilv.htm");
    l.szinSema = QStringLiteral("BigLeltar");
    l.termekListaNev = QStringLiteral(". sorszámú leltár");
    l.ujFelirat = QStringLiteral("Új leltárkorrekció rögzítése");
    l.ujGomb = QStringLiteral("Új tétel");
    l.masolasFelirat = QStringLiteral("Másolás");
    l.torlesFelirat = QStringLiteral("Leltárkorrekció törlése");
    l.racsCim = QStringLiteral("Leltárkorrekcióhoz kapcsolódó műveletek:");
    l.torlesKerdes = QStringLiteral("Biztos benne, hogy törölni szeretné ezt a leltárkorrekciót?");
    l.torlesHiba = QStringLiteral("A leltárkorrekció törlése nem sikerült! Próbálja újra!");
    l.partneres = false;
    l.masolhato = false;
    l.szamMezo = QStringLiteral("ID");
    l.szamFelirat = QStringLiteral("Sorszám");
    l.fokuszMezo = QStringLiteral("CIM");
    l.nyomtatasFelirat = QStringLiteral("Jegyzőkönyv nyomtatása");
    l.tetelNev = QStringLiteral("db");
    l.minSzelesseg = 800;
    l.mindigElejere = true;
    l.excelFajlNev = QStringLiteral("Leltárkorrekciók listája");
    return l;
}

} // namespace

// Header conditions go to f.fej and line conditions to f.tetel, while each helper also receives
// f.leiras for the readable description. The order of the calls is therefore the order of the
// description.
BizonylatListaFeltetelek LeltarSzuroFeltetelek(const BizonylatSzuroAdatok &a)
{
    BizonylatListaFeltetelek f;
    // The serial range is tested on the id itself, as a correction has no separate number.
    TolIgSzures(f.fej, f.leiras, a.sorszamtol, a.sorszamig, QStringLiteral("b.id"), QStringLiteral("a sorszám"));
    DatumSzures(f.fej, f.leiras, QStringLiteral("b.kelt"), a.kelttol, a.keltig, QStringLiteral("a dátum"));
    SzovegSzures(f.fej, f.leiras, a.hivatkozas, a.hivatkozasMod, QStringLiteral("b.cim"), QStringLiteral("a cím, megnevezés"));
    KezdodikTartalmazzaSzures(f.fej, f.leiras, a.felsoMegjegyzes, a.felsoMegjegyzesMod, QStringLiteral("b.megjegyzes"), QStringLiteral("a megjegyzés"));
    SzuresListaFeltetel(f.fej, f.leiras, a.raktarak, QStringLiteral("b.raktarid"), QStringLiteral("érintett raktár"));
    SzuresListaFeltetel(f.fej, f.leiras, a.felhasznalok, QStringLiteral("b.felhasznalonev"), QStringLiteral("a felhasználó neve"));
    BizonylatTetelSzures(f.tetel, f.leiras, a, LeltarMezok);
    // Set only when the filter's list of product groups isn't empty.
    f.termekCsoport = !SzuresListaUres(a.termekcsoportok);
    return f;
}

TLeltarnyilvForm::TLeltarnyilvForm(QWidget *parent)
    : BizonylatNyilvantartas(Leltarak(), parent)
{
    // ListaFeltetelek and ListaSzukites read their values from this dialog, so it has to exist
    // before the list is first loaded.
    Szures = new TLeltarSzuresForm(this);
    MenukLetrehozasa({}, {});
    // No money here: the line counts are summed, their " db" kept as a unit code.
    ExcelLeiras.penznemKodok = {QStringLiteral("db")};
    // Only the line count gets a sum in the Excel export; other columns get a default ExcelOsszeg.
    ExcelLeiras.osszesen = [](const KeresoLista::Oszlop &oszlop) {
        return oszlop.mezo == QLatin1String("TETELSZAM") ? ExcelOsszeg::Szumma() : ExcelOsszeg();
    };
}

BizonylatListaFeltetelek TLeltarnyilvForm::ListaFeltetelek() const
{
    BizonylatSzuroAdatok a = Szures->Adatok();
    return LeltarSzuroFeltetelek(a);
}

// The range of the number of lines; 0 is no bound.
QStringList TLeltarnyilvForm::ListaSzukites(QStringList &leiras) const
{
    // toLongLong gives 0 for an empty or non-numeric text, so such a bound is dropped just like a
    // zero or negative one. With 5 and 0 entered, only the lower bound of 5 remains.
    const auto hatar = [](const QLineEdit *e) { return e->text().toLongLong() > 0 ? e->text() : QString(); };
    QStringList where;
    // tetelszam is a column computed by the list's own select, not a header field, which is why
    // this range is kept apart from the conditions on b.
    TolIgSzures(where, leiras, hatar(Szures->tetelekdbtol), hatar(Szures->tetelekdbig), QStringLiteral("tetelszam"),
                QStringLiteral("a korrigált tételek száma"));
    return where;
}

// Sums the temporary list table, so the total covers the rows listed and the table must be filled
// beforehand. Rows with 3 and 5 lines give "8 db"; over an empty list SQL's sum is null, which
// becomes 0.
void TLeltarnyilvForm::CalcOsszesen()
{
    TetelszamOsszesen = db::scalar(DataModule1->MainConnection(), QStringLiteral("select sum(tetelszam) sumdb from %1")
                                                                     .arg(TempTablaNev(Leiras().listaTabla)))
                            .toDouble();
    Lablec->setSzoveg(QStringLiteral("TETELSZAM"), SzamFormat(0, TetelszamOsszesen) + QStringLiteral(" db"));
}

// The field name is ignored because the line count is the only summed column. The value is that of
// the last CalcOsszesen.
double TLeltarnyilvForm::ListaOsszeg(const QString &) const
{
    return TetelszamOsszesen;
}

// The source id and the reversal flag are left unnamed, since a correction is neither derived from
// another document nor reversed here. Returns the saved id, or 0 if nothing was saved.
int TLeltarnyilvForm::Kiallitas(int modositandoId, int, bool)
{
    return LeltarRogzitese(this, modositandoId);
}

void TLeltarnyilvForm::BizonylatNyomtatasa(int id)
{
    TLeltarNyomtForm nyomtatas(this);
    // Prints from the stored header and line tables, not from the editor's temporary copies.
    nyomtatas.Nyomtatas(id, true, 0, Bizonylat::Leltar.fejTabla, QStringLiteral("biztetel"));
}

void TLeltarnyilvForm::ListaNyomtatasa()
{
    TLeltarlistanyomtForm form(this);
    form.exec();
}

// Opens without presetting any filter field, unlike the opener registered below.
void LeltarkorrekciokAttekintese(QWidget *hivo)
{
    BizonylatNyilvNyitas nyitas;
    nyitas.fomenubol = true;
    BizonylatNyilvMegnyitas<TLeltarnyilvForm>(hivo, nyitas);
}

// Registers the opener under the document type of the corrections, so a caller holding a movement
// row can reach this register by that type.
void LeltarMegnyitokFelvetele(Megnyitok &m)
{
    // The movement list opens its corrections here, by id, whatever their date.
    m.Bizonylat.insert(Bizonylat::Leltar.tipus, [](QWidget *hivo, const QSqlRecord &sor) {
        const QString id = sor.value(QStringLiteral("BIZONYLATSZAM")).toString().trimmed();
        BizonylatNyilvMegnyitas<TLeltarnyilvForm>(hivo, {{Jog::LeltarBelep.kod}, true},
                                                                     [&](TLeltarSzuresForm &szures) {
                                                                         // Both ends of the serial range get the same id, so
                                                                         // 42 lists correction 42 alone. BIZONYLATSZAM can
                                                                         // serve as the id because a correction's id is its
                                                                         // visible serial.
                                                                         szures.sorszamtol->setText(id);
                                                                         szures.sorszamig->setText(id);
                                                                     });
    });
}
