#include "documents/termekvalasztas.h"

#include "core/jogok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/lists/nyilvantartas.h"
#include "platform/db/query.h"
#include "products/termeknyilv.h"
#include "products/termekszerk.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QLineEdit>
#include <QSqlQuery>

std::optional<QSqlRecord> TermekKereses(const QString &select, int id, const QString &lookup, QLineEdit *termekkod, QLineEdit *cikkszam)
{
    QString sql = select + QLatin1Char(' ');
    QVariant ertek = id;
    if (lookup == QLatin1String("TERMEKKOD")) {
        sql += QStringLiteral("where t.termekkod=? and t.torolt is null");
        ertek = termekkod->text();
    } else if (lookup == QLatin1String("CIKKSZAM")) {
        sql += QStringLiteral("where t.cikkszam=? and t.torolt is null");
        ertek = cikkszam->text();
    } else {
        sql += QStringLiteral("where t.id=?");
    }
    QSqlQuery query = db::exec(DataModule1->MainConnection(), sql + QStringLiteral(" order by t.id limit 1"), {ertek});
    if (query.next())
        return query.record();
    if (lookup == QLatin1String("TERMEKKOD")) {
        termekkod->setFocus();
        Figyelmeztetes(QStringLiteral("Ilyen termékkód nem található a terméknyilvántartásban!"), QStringLiteral("Figyelmeztetés"));
    } else if (lookup == QLatin1String("CIKKSZAM")) {
        cikkszam->setFocus();
        Figyelmeztetes(QStringLiteral("Ilyen cikkszám nem található a terméknyilvántartásban!"), QStringLiteral("Figyelmeztetés"));
    }
    return std::nullopt;
}

TermekValasztas::Eredmeny TermekValasztas::Tallozas(QWidget *hivo, const QString &elsoKarakter, const QString &fokuszOszlop, int termekId,
                                                    int raktarId, const QString &nev, bool csakKeszletkezelt)
{
    Eredmeny e;
    if (!JogosultsagEllenorzes(Jog::TermeknyilvBelep.kod))
        return e;
    const bool megtartas = Futas.TermekSzuresMegtartas;
    TTermekSzuresForm *szuro = nullptr;
    NyilvantartasMegnyitas<TTermekSzuresForm, TTermeknyilvForm>(
        hivo, TermeknyilvForm,
        [&](TTermekSzuresForm &szures) {
            szuro = &szures;
            szures.StatuszCombo->setCurrentIndex(0);
            if (csakKeszletkezelt)
                szures.KeszletkezelesCombo->setCurrentIndex(0);
            if (megtartas)
                szures.TermekSzuroAdatokBetoltese(SzuroAdatok, Csoportok, Afakulcsok);
        },
        [&](TTermeknyilvForm &nyilv) {
            nyilv.FokuszOszlop = fokuszOszlop;
            nyilv.KivalasztasID = termekId;
            if (termekId == 0 && megtartas && UtolsoTermekID > 0 && elsoKarakter.isEmpty())
                nyilv.KivalasztasID = UtolsoTermekID;
            nyilv.KezdoRaktarID = raktarId;
            nyilv.KezdoKeresoSzoveg = elsoKarakter;
            nyilv.KeresendoNev = nyilv.KivalasztasID == 0 ? nev : QString();
        },
        [&](TTermeknyilvForm &nyilv) {
            e.termekId = nyilv.TermekQID();
            e.raktarId = nyilv.DBComboRaktarErtek();
            if (megtartas) {
                szuro->TermekSzuroAdatokElmentese(SzuroAdatok, Csoportok, Afakulcsok);
                UtolsoTermekID = e.termekId;
            }
        });
    return e;
}

int TermekSzerkesztes(QWidget *hivo, int id, int masolandoId, const QString &hivoNeve)
{
    if (HatterbenNyitva(TermekszerkForm))
        return 0;
    TTermekszerkForm form(hivo);
    form.SzerkesztettID = id;
    form.MasolandoID = masolandoId;
    form.HivoNeve = hivoNeve;
    return form.exec() == QDialog::Accepted ? form.MentettID : 0;
}

TermekSorVezerlok TermekSorLetrehozas(QDialog *dialog)
{
    TermekSorVezerlok v;
    v.nev = new QLineEdit(dialog);
    v.nev->setReadOnly(true);
    QFont vastag = v.nev->font();
    vastag.setBold(true);
    v.nev->setFont(vastag);
    v.ujTermek = new QPushButton(QStringLiteral("Új tétel [F2]"), dialog);
    v.ujTermek->setToolTip(QStringLiteral("Új termék felvitele [F2]"));
    v.kereses = new QPushButton(QStringLiteral("Keresés [F3]"), dialog);
    v.adatlap = new QPushButton(QStringLiteral("Adatlap [F6]"), dialog);
    v.gombok = new QHBoxLayout;
    const std::pair<Qt::Key, QPushButton *> kulcsok[] = {{Qt::Key_F2, v.ujTermek}, {Qt::Key_F3, v.kereses}, {Qt::Key_F6, v.adatlap}};
    for (const auto &[kulcs, gomb] : kulcsok) {
        gomb->setAutoDefault(false);
        v.gombok->addWidget(gomb);
        QObject::connect(new QShortcut(QKeySequence(kulcs), dialog), &QShortcut::activated, gomb, [gomb] {
            if (gomb->isVisible() && gomb->isEnabled())
                gomb->click();
        });
    }
    return v;
}

void TermekAdatlap(int termekId, const QString &nev, const std::function<void()> &megnyitas)
{
    if (termekId < 1)
        Figyelmeztetes(nev.trimmed().isEmpty() ? QStringLiteral("A Keresés gombra kattintva előbb válasszon ki egy tételt a nyilvántartásból!")
                                               : QStringLiteral("Ennek a terméknek jelenleg nincs adatlapja!"),
                       QStringLiteral("Figyelmeztetés"));
    else if (JogosultsagEllenorzes(Jog::TermekMegtekint.kod))
        megnyitas();
}
