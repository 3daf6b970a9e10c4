/*
 * Adds dated issues and receipts to the movement fixture, brings their header totals in line, and
 * opens the chart window over them. nyitas() replaces any earlier window, and ertekek() and
 * feliratok() read one series of the current one, so they need an open window. m_ablak owns the
 * window; m_szures only points to its filter dialog and is refreshed by nyitas().
 */
#include "grafikonteszt.h"

#include "platform/db/query.h"

void GrafikonTeszt::SetUp()
{
    MozgasTeszt::SetUp();
    const int k2 = szallitolevel(QStringLiteral("K-2"), QDate(2024, 3, 10), m_beszallito, QString());
    tetel(QStringLiteral("Z"), k2, m_foraktar, m_cukor, -2, QDate(2024, 3, 10), 300, QStringLiteral("kg"));
    m_k3 = szallitolevel(QStringLiteral("K-3"), QDate(2024, 5, 20), m_vevo, QString());
    // Made with a buyer like the others, then stripped of id and name to give an issue without a
    // partner.
    db::exec(mainDb(), QStringLiteral("update szallitolevel set ugyfelid=0, ugyfelnev='' where id=?"), {m_k3});
    tetel(QStringLiteral("Z"), m_k3, m_foraktar, m_alma, -1, QDate(2024, 5, 20), 200);
    tetel(QStringLiteral("Z"), m_k3, m_foraktar, m_alma, -1, QDate(2024, 5, 20), 50);
    tetel(QStringLiteral("Z"), m_k3, m_bolt, m_cukor, -1, QDate(2024, 5, 20), 100, QStringLiteral("kg"));
    const int k4 = szallitolevel(QStringLiteral("K-4"), QDate(2023, 5, 14), m_vevo, QString());
    tetel(QStringLiteral("Z"), k4, m_foraktar, m_alma, -3, QDate(2023, 5, 14), 600);
    const int b2 = bevetel(QStringLiteral("B-2"), QDate(2023, 2, 1), m_beszallito, QString());
    tetel(QStringLiteral("+"), b2, m_foraktar, m_alma, 20, QDate(2023, 2, 1), 2000);
    const int k5 = szallitolevel(QStringLiteral("K-5"), QDate(2022, 3, 7), m_vevo, QString());
    tetel(QStringLiteral("Z"), k5, m_foraktar, m_korte, -2, QDate(2022, 3, 7), 150);
    // Issues and receipts are numbered in separate tables, so a fejid may occur in both; fejtipus
    // keeps their lines apart.
    for (const auto &[tabla, tipus] : {std::pair(QStringLiteral("szallitolevel"), QStringLiteral("Z")),
                                       std::pair(QStringLiteral("bevetbizonylat"), QStringLiteral("+"))})
        db::exec(mainDb(), QStringLiteral("update %1 h set netto=t.netto, brutto=t.brutto from (select fejid, sum(netto) netto, sum(brutto) brutto "
                                          "from biztetel where fejtipus=? group by fejid) t where t.fejid=h.id")
                               .arg(tabla),
                 {tipus});
}

void GrafikonTeszt::TearDown()
{
    m_ablak.reset();
    MozgasTeszt::TearDown();
}

TGrafikonKimutForm &GrafikonTeszt::nyitas(const QString &tabla)
{
    // Destroys the old window before the new one is built; assignment alone would let both exist
    // for a moment.
    m_ablak.reset();
    m_ablak = std::make_unique<TGrafikonKimutForm>();
    m_szures = m_ablak->Szures;
    m_szures->SzuresTorlese();
    m_ablak->BizonylatTabla = tabla;
    m_ablak->show();
    return *m_ablak;
}

QList<double> GrafikonTeszt::ertekek(int sorozat) const
{
    QList<double> lista;
    for (const chart::Point &p : m_ablak->DBChart1->series(sorozat).points)
        lista << p.value;
    return lista;
}

QStringList GrafikonTeszt::feliratok(int sorozat) const
{
    QStringList lista;
    for (const chart::Point &p : m_ablak->DBChart1->series(sorozat).points)
        lista << p.label;
    return lista;
}
