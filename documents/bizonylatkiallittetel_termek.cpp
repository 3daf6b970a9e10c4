// The product side of the line dialog: the product put into the line by id, code or item number,
// the picker and the product editor, the offered price, the stock shown and the intra-EU VAT key.
#include "documents/bizonylatkiallittetel.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/megnyitok.h"
#include "core/lists/nyilvantartas.h"
#include "core/widgets/osszegmezo.h"
#include "documents/bizonylatfej.h"
#include "documents/termekvalasztas.h"
#include "platform/db/query.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>

#include <algorithm>

namespace {

const QString Cim = QStringLiteral("Figyelmeztetés");

} // namespace

// Settles the warehouse in steps: the register's, then the last line's, then the user's permitted
// ones. The result 0 means there is nothing to propose.
int TBizonylatKiallitTetelForm::RaktarJavaslat() const
{
    // A line started from the product register comes out of the warehouse the register shows.
    int w = SoloTermekID > 0 ? std::max(0, Megnyito().TermekRegiszterRaktar()) : 0;
    // A copied line skips this step, so the last line's warehouse does not stand in for that of
    // the line being copied.
    if (w == 0 && MasolandoTetelID == 0)
        w = Fej->Tetelek().UtolsoRaktar();
    // For a restricted user a warehouse outside the permitted list is replaced by the list's first
    // id: with "3,5" and w = 7 the result is 3. The comma added at the end makes a list of one id
    // split the same way.
    if (!Futas.EngedelyezettRaktarak.isEmpty() && !RaktarJogosult(w))
        w = KarakterElottiResz(Futas.EngedelyezettRaktarak + QLatin1Char(','), QLatin1Char(',')).toInt();
    return w;
}

// The price step and the stock display work from what TermekSorba has put into the line, so they
// come after it. When the product is refused, neither runs and the focus stays where it was.
void TBizonylatKiallitTetelForm::TermekAdatokBeallitasa(int id, const QString &lookup)
{
    // An id of 0 is still valid together with a lookup, because the search then goes by the typed
    // text.
    if (id == 0 && lookup.isEmpty())
        return;
    if (TermekSorba(id, lookup)) {
        EditOrigEgysegarExit();
        KeszletKijelzes(m_sor.TermekId);
        EditMennyiseg->setFocus();
    }
}

// The product into the line; false when none was found or it cannot stand in this document.
bool TBizonylatKiallitTetelForm::TermekSorba(int id, const QString &lookup)
{
    const std::optional<QSqlRecord> talalat =
        TermekKereses(QStringLiteral("select t.id,t.megnevezes,t.termekkod,t.mee,t.vtsz,t.cikkszam,t.nettoar,t.bruttoar,t.afakod,t.megjegyzes,"
                                     "t.megjegyzesszla,t.keszletkezeles,t.nincskedvezmeny from termek t"),
                      id, lookup, DBEditTermekkod, DBEditCikkszam);
    if (!talalat)
        return false;
    const QSqlRecord &q = *talalat;
    // A delivery note may hold products without stock keeping; a receipt or transfer may not. The
    // test stands before the first write to m_sor, so a refused product leaves the line as it was.
    if (!Szallitolevel() && q.value(QLatin1String("keszletkezeles")).toString() != QLatin1String("T")) {
        Figyelmeztetes(QStringLiteral("A kiválasztott terméknél nincs bekapcsolva a készletkezelés! Válasszon másik terméket!"), Cim);
        return false;
    }
    m_sor.TermekId = q.value(QLatin1String("id")).toInt();
    m_sor.TermekNev = q.value(QLatin1String("megnevezes")).toString();
    m_sor.Mee = q.value(QLatin1String("mee")).toString();
    DBEditMegnevezes->setText(m_sor.TermekNev);
    DBEditTermekkod->setText(q.value(QLatin1String("termekkod")).toString());
    DBEditCikkszam->setText(q.value(QLatin1String("cikkszam")).toString());
    DBEditVTSZ->setText(q.value(QLatin1String("vtsz")).toString());
    // Cleared after the fields are filled: they now hold the found product's own code and item
    // number, not text still to be looked up.
    TermekkodValtozott = CikkszamValtozott = false;
    const QString szamlaMegjegyzes = q.value(QLatin1String("megjegyzesszla")).toString();
    // A note of blanks alone empties the box, which also removes the note of the product chosen
    // before.
    DBMemoMegjegyzes->setPlainText(szamlaMegjegyzes.trimmed().isEmpty() ? QString() : szamlaMegjegyzes);
    MennyisegFormatum();
    EditMennyiseg->setErtek(1);
    ElozoMennyiseg = 1;
    const int afakod = q.value(QLatin1String("afakod")).toInt();
    // EUAfakulcsFelajanlas disables the combo when it locks the key, so the isEnabled test keeps a
    // locked key through a change of product. An afakod of 0 leaves the current choice.
    if (afakod != 0 && DBComboAfakulcs->isEnabled() && DBComboAfakulcs->currentData().toInt() != afakod)
        AfakulcsBeallitas(afakod);
    // In Qt isVisible is true only while the window itself is shown, so a call before that takes
    // the branch with discount 0.
    if (EditKedvezmeny->isVisible()) {
        const double d = PartnerKedvezmeny(Fej->UgyfelID());
        // A product marked as having no discount loses a positive one but keeps a negative one: d
        // = 10 becomes 0, d = -5 stays -5.
        EditKedvezmeny->setErtek(q.value(QLatin1String("nincskedvezmeny")).toString() == QLatin1String("T") && d > 0 ? 0 : d);
    } else {
        EditKedvezmeny->setErtek(0);
    }
    EditOrigEgysegar->setErtek(
        FelajanlottAr(m_sor.TermekId));
    return true;
}

// The unit price before discount offered by the document kind's setting, in the entry basis.
double TBizonylatKiallitTetelForm::FelajanlottAr(int termekId) const
{
    const BeallitasTetel &beallitas = Bevetelezes() ? Beall::BevetelezesArFelajanlas
                                    : Szallitolevel() ? Beall::SzallitolevelArFelajanlas
                                                      : Beall::AtadasArFelajanlas;
    // The leading :: reaches the free function, which this member of the same name hides. The
    // third argument is true when prices are entered net.
    return ::FelajanlottAr(BeallitasOlvas(beallitas), termekId, !BruttoBevitel(), Fej->Kelt(), Fej->Tizedesek().Egysegar);
}

void TBizonylatKiallitTetelForm::TermekTallozas(const QString &elsoKarakter, const QString &fokuszOszlop)
{
    // The last argument is true for receipts and transfers, the kinds for which TermekSorba
    // demands stock keeping.
    const TermekValasztas::Eredmeny e =
        TermekValaszto.Tallozas(this, elsoKarakter, fokuszOszlop, m_sor.TermekId, m_sor.RaktarId, DBEditMegnevezes->text(), !Szallitolevel());
    if (e.termekId == 0)
        return;
    // The picker's warehouse must go into the line before TermekAdatokBeallitasa, whose stock
    // display reads m_sor.RaktarId. It is taken when the combo can be changed and lists it;
    // findData gives -1 for an unknown id.
    if (DBComboRaktar->isEnabled() && e.raktarId > 0 && e.raktarId != m_sor.RaktarId && DBComboRaktar->findData(e.raktarId) >= 0) {
        DBComboRaktar->setCurrentIndex(DBComboRaktar->findData(e.raktarId));
        m_sor.RaktarId = e.raktarId;
    }
    TermekAdatokBeallitasa(e.termekId, QString());
}

void TBizonylatKiallitTetelForm::TermekSzerkMeghivas(int id, int masolandoId)
{
    const int mentett = Megnyito().TermekAdatlap(this, id, masolandoId, QStringLiteral("BizonylatKiallitTetelForm"));
    // A saved product enters the line as if it had just been picked, so quantity, price and
    // discount start afresh. The result 0 leaves the line untouched.
    if (mentett != 0)
        TermekAdatokBeallitasa(mentett, QString());
}

void TBizonylatKiallitTetelForm::KeszletKijelzes(int termekId)
{
    // Reset first, so an early return below leaves no figure of the previous product behind.
    KeszletMennyiseg = 0;
    KeszletLabel->clear();
    KeszletLabel->hide();
    if (termekId <= 0) {
        MezokElrendezese(QStringLiteral("T"));
        return;
    }
    HomokoraKurzor homokora;
    const int raktar = m_sor.RaktarId;
    const bool sajatNelkul = Fej->FejID() != 0;
    const QString sajat = sajatNelkul ? QStringLiteral("?") : QStringLiteral("null");
    // The values must follow the question marks of the finished statement from left to right:
    // those of the stock expression, then those of the temporary table's sum, then the product id
    // at the end.
    QVariantList ertekek{raktar};
    if (sajatNelkul)
        ertekek << Fej->FejTipus() << Fej->FejID();
    ertekek << termekId << raktar;
    QString masikSor;
    // While a line is being changed, its stored quantity stays out of the sum; otherwise it would
    // reduce the amount available to itself.
    if (!UjTetelMod) {
        masikSor = QStringLiteral("and tmp.id<>?");
        ertekek << m_sor.Id;
    }
    ertekek << termekId;
    const QString sql = QStringLiteral("select t.id, t.mee, t.keszletkezeles, "
                                       "case when t.keszletkezeles='T' then coalesce(%1,0) else null end as mennyiseg, "
                                       "(select round(sum(tmp.mennyiseg),6) from %2 tmp where tmp.termekid=? and tmp.raktarid=? %3) as tmpmennyiseg "
                                       "from termek t where t.id=?")
                            .arg(KeszletKifejezes(QStringLiteral("t.id"), QStringLiteral("?"), QStringLiteral("null"), sajat, sajat),
                                 Fej->Tetelek().Tabla(), masikSor);
    QSqlQuery q = db::exec(DataModule1->MainConnection(), sql, ertekek);
    if (!q.next())
        return;
    // A null reads as 0 here, which covers both a product without stock keeping and a temporary
    // table with no matching line.
    const double mennyiseg = q.value(QLatin1String("mennyiseg")).toDouble();
    const double tmp = q.value(QLatin1String("tmpmennyiseg")).toDouble();
    const QString mee = q.value(QLatin1String("mee")).toString();
    // The document's unsaved lines count too: with 10 in stock and 3 on other lines, a receipt
    // shows 13, a delivery note or transfer 7.
    KeszletMennyiseg = Bevetelezes() ? mennyiseg + tmp : mennyiseg - tmp;
    KeszletLabel->setText(QStringLiteral("(%1 %2 %3)")
                              .arg(Bevetelezes() ? QStringLiteral("Készleten:") : QStringLiteral("Kiadható mennyiség:"),
                                   SzamFormat(Fej->Tizedesek().Mennyiseg, KeszletMennyiseg), mee));
    const QString keszletkezeles = q.value(QLatin1String("keszletkezeles")).toString() == QLatin1String("T") ? QStringLiteral("T") : QString();
    KeszletLabel->setVisible(!keszletkezeles.isEmpty());
    MezokElrendezese(keszletkezeles);
}

// A partner of another member state of the EU gets the 0 % intra-EU key, locked for the document.
void TBizonylatKiallitTetelForm::EUAfakulcsFelajanlas()
{
    const int ugyfel = Fej->UgyfelID();
    if (ugyfel <= 0 || BeallitasOlvas(Beall::EUAdomentes) != QLatin1String("1"))
        return;
    const QString sajat = BeallitasOlvas(Beall::CegEUAdoszam).trimmed().toUpper();
    const QString partner = PartnerEUAdoszam(ugyfel).toUpper();
    // The first two characters are the country code: HU against DE goes on, HU against HU stops
    // here. A number of two characters or fewer counts as missing.
    if (sajat.size() <= 2 || partner.size() <= 2 || sajat.left(2) == partner.left(2))
        return;
    QSqlQuery q = db::exec(DataModule1->MainConnection(), QStringLiteral("select id, kulcs from afakulcs where rovidnev='EUA'"));
    // The key is used only if its stored rate is really 0; a row named EUA with another rate is
    // ignored.
    if (!q.next() || q.value(1).toDouble() != 0)
        return;
    const int eua = q.value(0).toInt();
    q.finish();
    AfakulcsBeallitas(eua);
    // The disabled combo keeps TermekSorba from putting a product's own key in its place.
    DBComboAfakulcs->setEnabled(false);
    RogzitettAfakod = eua;
    AfafixBtn->show();
    AfafixBtnKepbetoltese();
    // Gross entry is given up here, and ArTipusValtozas is called directly to carry the change
    // through the line.
    if (BruttoBevitel()) {
        ArTipusCombo->setCurrentIndex(0);
        ArTipusValtozas();
    }
}
