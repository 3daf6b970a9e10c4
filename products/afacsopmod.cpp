/*
 * Runs the dialog that moves products from one VAT key to another and recomputes one of their two
 * prices. FormShow fills the two key combos and proposes a scope. OK leads to RendbenActExecute,
 * where Ellenorzes reloads the keys and checks the choice before Atallitas gets both keys.
 * Atallitas reads the products in scope into memory, then writes them back one by one. The m_fut
 * flag is set for the length of that run and blocks both a second start and closing the dialog.
 */
#include "products/afacsopmod.h"

#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "platform/db/query.h"
#include "products/termekhataskor.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

const QString Cim = QStringLiteral("ÁFA kulcs csoportos módosítása");
const QString FigyelmeztetesCim = QStringLiteral("Figyelmeztetés");
const QString NettoMarad = QStringLiteral("Nettó ár maradjon változatlan");
const QString BruttoMarad = QStringLiteral("Bruttó ár maradjon változatlan");

// One product as read. One of the two prices is overwritten by the recalculation, while buildno
// must stay as read, since the write is checked against it.
struct Termek {
    int id;
    double netto;
    double brutto;
    int buildno;
};

} // namespace

TAfacsopmodForm::TAfacsopmodForm(QWidget *parent)
    : ParbeszedAblak(QStringLiteral("&Rendben"), QStringLiteral("termek_csopafakulcs.htm"), parent)
{
    setObjectName(QStringLiteral("AfacsopmodForm"));
    setWindowTitle(Cim);
    Fejlec->setFelirat(Cim);

    Afakulcsrol = new QComboBox(this);
    Afakulcsra = new QComboBox(this);
    BruttoModeCombo = new QComboBox(this);
    BruttoModeCombo->addItems({NettoMarad, BruttoMarad});
    auto *kulcsok = new QGroupBox(QStringLiteral("ÁFA kulcsok meghatározása:"), this);
    auto *kulcsSorok = new QFormLayout(kulcsok);
    kulcsSorok->addRow(QStringLiteral("Ezt az ÁFA kulcsot szeretném módosítani...:"), Afakulcsrol);
    kulcsSorok->addRow(QStringLiteral("...erre az ÁFA kulcsra:"), Afakulcsra);
    kulcsSorok->addRow(QStringLiteral("Árak újraszámításának módja:"), BruttoModeCombo);

    Hataskor = new TermekHataskor(this);
    RB1 = Hataskor->RB1;
    RB2 = Hataskor->RB2;

    auto *tartalom = new QVBoxLayout;
    tartalom->addWidget(kulcsok);
    tartalom->addWidget(Hataskor);
    Elrendezes(tartalom);
}

void TAfacsopmodForm::FormShow()
{
    Fejlec->SzinekBeallitasa(this, QStringLiteral("BigTermek"));
    AblakPozicioBetoltes(this);
    // AfakulcsokBetoltese restores whatever is chosen when it starts, so the choice is dropped
    // first; otherwise a reopened dialog would offer the keys of the previous run.
    for (QComboBox *combo : {Afakulcsrol, Afakulcsra})
        combo->setCurrentIndex(-1);
    AfakulcsokBetoltese();
    BruttoModeCombo->setCurrentIndex(0);
    Hataskor->Ajanlas();
    Afakulcsrol->setFocus();
}

void TAfacsopmodForm::AfakulcsokBetoltese()
{
    m_afakulcsok.clear();
    QSqlQuery query = db::exec(DataModule1->MainConnection(),
                               QStringLiteral("select * from afakulcs where torolt is null order by kulcs desc, hosszunev"));
    while (query.next())
        m_afakulcsok.append(AfakulcsSorbol(query));
    for (QComboBox *combo : {Afakulcsrol, Afakulcsra}) {
        // The choice is remembered by key id, and before clear(), which drops the items with their
        // data. A key that is gone makes findData give -1, leaving the combo empty. The index has
        // to be set even without a choice, because adding the first item to an empty combo selects
        // it.
        const QVariant valasztott = combo->currentData();
        combo->clear();
        for (const TAfakulcs &kulcs : m_afakulcsok)
            combo->addItem(kulcs.HosszuNev, kulcs.Id);
        combo->setCurrentIndex(valasztott.isValid() ? combo->findData(valasztott) : -1);
    }
}

TAfakulcs TAfacsopmodForm::Valasztott(const QComboBox *combo) const
{
    // With nothing chosen currentData is invalid and reads as 0, so the search falls through to
    // the default key.
    const int id = combo->currentData().toInt();
    for (const TAfakulcs &kulcs : m_afakulcsok)
        if (kulcs.Id == id)
            return kulcs;
    return TAfakulcs();
}

bool TAfacsopmodForm::Ellenorzes()
{
    // A key hidden or deleted since the dialog opened is no longer offered.
    AfakulcsokBetoltese();
    const QString nincsKulcs = QStringLiteral("Kérem, adja meg az ÁFA kulcsot!");
    // Missing keys are tested before equal ones: two empty combos both give Id 0 and would
    // otherwise be reported as identical.
    if (Valasztott(Afakulcsrol).Id == 0)
        return Hiba(nincsKulcs, Afakulcsrol);
    if (Valasztott(Afakulcsra).Id == 0)
        return Hiba(nincsKulcs, Afakulcsra);
    if (Valasztott(Afakulcsrol).Id == Valasztott(Afakulcsra).Id)
        return Hiba(QStringLiteral("A két ÁFA kulcs nem lehet azonos! Kérem, adjon meg egy másik ÁFA kulcsot!"), Afakulcsra);
    return true;
}

void TAfacsopmodForm::RendbenActExecute()
{
    OKBtn->setFocus();
    if (m_fut || !Ellenorzes())
        return;
    if (!Atallitas(Valasztott(Afakulcsrol), Valasztott(Afakulcsra))) {
        Figyelmeztetes(QStringLiteral("Hiba történt az ÁFA kulcs csoportos módosítása során! A módosítás félbeszakítva!"), FigyelmeztetesCim);
        return;
    }
    Informacio(QStringLiteral("Az ÁFA kulcs csoportos módosítása sikeresen befejeződött!"), QStringLiteral("Információ"));
    accept();
}

// Each product is written on its own, under the version it was read with: a product another
// workstation changed meanwhile ends the run rather than take prices computed from its old ones.
bool TAfacsopmodForm::Atallitas(const TAfakulcs &rol, const TAfakulcs &ra)
{
    m_fut = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor and the flag on every way out, including the early return and the catch.
    const auto vege = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        m_fut = false;
    });
    const QSqlDatabase conn = DataModule1->MainConnection();
    const bool bruttoMarad = BruttoModeCombo->currentText() == BruttoMarad;
    const int n = Futas.EgysegarTizedes;
    try {
        QList<Termek> termekek;
        // The scope condition is placed straight after "afakod=?" and straight before "order by",
        // so its text must bring its own "and" and a closing space, or be empty.
        QSqlQuery seged = db::exec(conn,
                                   QStringLiteral("select id, afakod, nettoar, bruttoar, buildno from termek where afakod=? %1order by id")
                                       .arg(Hataskor->Feltetel(QStringLiteral("id"))),
                                   {rol.Id});
        while (seged.next())
            termekek.append({seged.value(0).toInt(), seged.value(2).toDouble(), seged.value(3).toDouble(), seged.value(4).toInt()});
        for (Termek t : termekek) {
            // For a product of net 1000 moved to a 5 percent key, keeping the net gives a gross of
            // 1000 + 50 = 1050. Keeping the gross leaves that price as stored and works the net
            // out backwards from it.
            if (bruttoMarad)
                t.netto = NettoBruttobol(n, t.brutto, ra.Kulcs);
            else
                t.brutto = Kerekites(n, t.netto + AfaNettobol(n, t.netto, ra.Kulcs));
            // A price at the limit already counts as too large, on the negative side too. Such a
            // product keeps its old key and both old prices, and the loop goes on with the next
            // one.
            if (qAbs(t.netto) >= ArHatar || qAbs(t.brutto) >= ArHatar) {
                Figyelmeztetes(QStringLiteral("Az egyik tétel (sorszám: %1) áfakulcsának átállítása nem lehetséges, mert az egységár "
                                              "meghaladná a megengedett értéket!")
                                   .arg(t.id),
                               FigyelmeztetesCim);
                continue;
            }
            // Key and prices go out in one statement, so no product is left with the new key
            // beside prices of the old one. The values must follow the order of the placeholders.
            if (db::updateVersioned(conn, QStringLiteral("termek"), QStringLiteral("afakod=?, nettoar=?, bruttoar=?"), {ra.Id, t.netto, t.brutto},
                                    t.id, t.buildno)
                != db::Versioned::Written)
                return false;
        }
    } catch (const db::SqlError &) {
        // A database error ends the run like a version conflict does; the caller shows the message
        // for both.
        return false;
    }
    return true;
}

void TAfacsopmodForm::reject()
{
    if (!m_fut)
        ParbeszedAblak::reject();
}
