/*
 * Fits the general document editor to goods receipts: a descriptor with texts, settings and an
 * import factory goes to the base constructor, and the overrides supply the partner block,
 * printing and optional columns. BevetelezesRogzitese is the guarded way in, building the editor
 * on the stack and returning the result of Megnyitas. The product editor reaches the same form
 * through a NyitoKeszletRogzito object, whose Elerheto has to be asked before Rogzites, because
 * Rogzites makes no test itself.
 */
#include "documents/bevetelezeskiallit.h"

#include "core/common.h"
#include "core/dmunit.h"
#include "core/lists/megnyitok.h"
#include "documents/bevetelimport.h"
#include "documents/bevetelezesnyomt.h"
#include "documents/bizonylatkiallittetel.h"
#include "platform/db/query.h"

#include <QSqlQuery>

namespace {

BizonylatFajta Bevetelezes()
{
    BizonylatFajta f(Bizonylat::Bevetelezes);
    f.ujCim = QStringLiteral("Új bevételezés rögzítése");
    f.modositasCim = QStringLiteral("Bevételezés módosítása");
    f.gridNev = QStringLiteral("Bevetbizonylat_tetelek");
    f.keltAllithato = Beall::BevetelezesKelte;
    f.sugo = QStringLiteral("bevetelezeskiallitas.htm");
    f.betoltesTorolte = QStringLiteral("Ezt a bevételezést egy másik felhasználó törölte a rendszerből!");
    f.mentesTorolte = QStringLiteral("Ezt a bevételezést egy másik felhasználó kitörölte, így a mentés nem lehetséges!");
    f.mentesModositotta = QStringLiteral("Ezt a bevételezést egy másik felhasználó módosította, így a mentés nem lehetséges!");
    f.nincsTetel = QStringLiteral("Kérem, rögzítsen legalább egy tételt a bevételezéshez!");
    f.nyomtatasKerdes = QStringLiteral("Szeretné most kinyomtatni a bevételezési bizonylatot?");
    f.nyomtatasHiba = QStringLiteral("A bevételezés sikeresen el lett mentve, de a bizonylat nyomtatása nem sikerült!\r"
                                     "Amennyiben elhárította a nyomtatást akadályozó problémát, úgy a bevételezési bizonylatot bármikor "
                                     "utólag kinyomtathatja!");
    f.mentesHiba = QStringLiteral("A bevételezés mentése során hiba lépett fel! A művelet visszavonva!");
    f.felsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bevételezési bizonylaton &felül (formázás dupla kattintással!)");
    f.alsoFelirat = QStringLiteral("Tetszőleges megjegyzés a bevételezési bizonylaton &alul (formázás dupla kattintással!)");
    f.felsoMegjegyzesHiba = QStringLiteral("A helyes bizonylatkép érdekében a felső megjegyzés maximum 20 sorból állhat!\r"
                                           "Amennyiben ettől hosszabb megjegyzést kíván megadni, használja ehelyett az alsó megjegyzés rovatot!");
    // The cast relies on this descriptor being given to TBevetelezesKiallitForm alone. The partner
    // id is copied once, when the import window is made, so it must already be chosen in the
    // editor for the import to take it into account.
    f.excelBeolvasas = [](BizonylatSzerkeszto &szerkeszto) {
        auto &bevetelezes = static_cast<TBevetelezesKiallitForm &>(szerkeszto);
        auto form = std::make_unique<TBevetelImportForm>(&bevetelezes, &bevetelezes);
        form->UgyfelID = bevetelezes.UgyfelID();
        return std::unique_ptr<ExcelImportAblak>(std::move(form));
    };
    return f;
}

// The product editor's opening stock goes through a receipt for the new product alone.
class NyitoKeszletBevetelezes : public NyitoKeszletRogzito {
public:
    // Tests the same two windows as BevetelezesRogzitese, but answers without a message.
    bool Elerheto() const override { return !EgyPeldany<TBevetelezesKiallitForm>() && !EgyPeldany<TBizonylatKiallitTetelForm>(); }
    void Rogzites(int termekId) override
    {
        TBevetelezesKiallitForm form;
        // Nothing to modify, no source to copy and no reversed sign: a new receipt for termekId.
        // The result is dropped, so the caller does not learn from here whether it was saved.
        form.Megnyitas(0, 0, false, termekId);
    }
};

} // namespace

TBevetelezesKiallitForm::TBevetelezesKiallitForm(QWidget *parent)
    : BizonylatKiallitas(Bevetelezes(), parent)
{
    setObjectName(QStringLiteral("BevetelezesKiallitForm"));
}

bool TBevetelezesKiallitForm::PartnerAdatok(int ugyfelId, QString &nev, QString &adatok) const
{
    return PartnerBlokk(ugyfelId, {}, nev, adatok);
}

bool TBevetelezesKiallitForm::Nyomtatas(int id, bool elonezet, int elonezetTipus, const QString &fejTabla, const QString &tetelTabla)
{
    // Both table names are passed on unchanged, so the same call prints a stored receipt or the
    // unsaved one in temporary tables.
    TBevetelezesNyomtForm nyomtatas(this);
    return nyomtatas.Nyomtatas(id, elonezet, elonezetTipus, fejTabla, tetelTabla);
}

QList<QPair<QString, BeallitasTetel>> TBevetelezesKiallitForm::OpcionalisOszlopok() const
{
    // The printed receipt's description uses the same three settings, so changing one affects the
    // editor and the paper together.
    return {{QStringLiteral("VTSZ"), Beall::BevetelezesVtsz},
            {QStringLiteral("CIKKSZAM"), Beall::BevetelezesCikkszam},
            {QStringLiteral("TERMEKKOD"), Beall::BevetelezesTermekkod}};
}

int BevetelezesRogzitese(QWidget *hivo, int modositandoId, int forrasId, bool ellentetes, int soloTermekId)
{
    // The second window is tested only if the first is not open. The 0 returned equals the result
    // of a receipt that was not saved, so callers cannot tell a refusal from a cancel.
    if (HatterbenNyitva(EgyPeldany<TBevetelezesKiallitForm>()) || HatterbenNyitva(EgyPeldany<TBizonylatKiallitTetelForm>()))
        return 0;
    TBevetelezesKiallitForm form(hivo);
    return form.Megnyitas(modositandoId, forrasId, ellentetes, soloTermekId);
}

NyitoKeszletRogzito &NyitoKeszletBevetelezese()
{
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid for whoever holds it.
    static NyitoKeszletBevetelezes rogzito;
    return rogzito;
}
