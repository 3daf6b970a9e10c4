/*
 * Prepares the ground for tests of printed lists and offers readers for the result. SetUp() puts
 * recording printers and a preview window in place on top of the stock fixture, and the two opener
 * methods build a register with its filter cleared before showing it. After a test has run a print
 * dialog, the static readers look up items by name in the report's pages, and nyomtatasOpcio()
 * reads the options left in the settings.
 */
#pragma once

#include "core/common.h"
#include "core/print/preview.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "products/partnernyilv.h"
#include "products/partnerszures.h"
#include "products/termeknyilv.h"
#include "core/filters/termekszures.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/printing.h"

#include <QComboBox>
#include <QDialog>
#include <memory>

// GoogleTest finds these printers by argument-dependent lookup, so they must stay in the global
// namespace, where QString lives. They make failed comparisons show readable text.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(QStringLiteral("|")).toStdString() << '}';
}

// The printouts of the product and partner registers: the registers opened as their openers leave
// them, recording printers and the preview window; the laid-out pages are read back by item name.
class NyomtatvanyTeszt : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        m_printers = std::make_unique<RecordingPrinters>();
        m_preview = std::make_unique<TPreviewForm>();
    }
    // Undoes SetUp() backwards: the registers go before the preview and the printers, and the base
    // fixture comes last, so the windows are gone before what it provides.
    void TearDown() override
    {
        m_termekNyilv.reset();
        m_partnerNyilv.reset();
        m_preview.reset();
        m_printers.reset();
        KeszletTeszt::TearDown();
    }

    // The returned reference is valid until the next call or TearDown(), so a dialog built on it
    // must be gone by then. The start warehouse is set before show().
    TTermeknyilvForm &termekNyilv(int kezdoRaktar = 0)
    {
        m_termekNyilv.reset();
        m_termekNyilv = std::make_unique<TTermeknyilvForm>();
        m_termekNyilv->Szures->SzuresTorlese();
        m_termekNyilv->KezdoRaktarID = kezdoRaktar;
        m_termekNyilv->show();
        return *m_termekNyilv;
    }
    TPartnernyilvForm &partnerNyilv()
    {
        m_partnerNyilv.reset();
        m_partnerNyilv = std::make_unique<TPartnernyilvForm>();
        m_partnerNyilv->Szures->SzuresTorlese();
        m_partnerNyilv->Szures->StatuszCombo->setCurrentIndex(0);
        m_partnerNyilv->show();
        return *m_partnerNyilv;
    }
    // The name is bound as a parameter, but tobbi is pasted in as SQL, so it must be finished
    // assignments such as "telefon='333', fax='444'" without any %1-like mark, which the second
    // arg() would replace.
    int partner(const QString &nev, const QString &tobbi = QString())
    {
        const int id = db::scalar(mainDb(), QStringLiteral("insert into ugyfel (szlanev) values (?) returning id"), {nev}).toInt();
        if (!tobbi.isEmpty())
            sql(QStringLiteral("update ugyfel set %1 where id=%2").arg(tobbi).arg(id));
        return id;
    }

    // The placed items of that name on a page (0-based).
    static QList<const report::PlacedItem *> elemek(report::Report &riport, int lap, const QString &nev)
    {
        // The pointers lead into the report's own pages: fetch them again after another layout.
        QList<const report::PlacedItem *> talalt;
        for (const report::PlacedItem &placed : riport.pages().pages.at(lap).items)
            if (placed.item.name == nev)
                talalt.append(&placed);
        return talalt;
    }
    // The lines of the first item of that name on a page; "<nincs>" without one.
    static QString szoveg(report::Report &riport, int lap, const QString &nev)
    {
        const QList<const report::PlacedItem *> talalt = elemek(riport, lap, nev);
        // The marker keeps a missing item apart from one placed with no text, which gives an empty
        // string.
        if (talalt.isEmpty())
            return QStringLiteral("<nincs>");
        QStringList sorok;
        for (const report::TextLine &line : talalt.first()->lines)
            sorok << line.text;
        return sorok.join(QLatin1Char('\n'));
    }
    // The texts of every item of that name on a page, in placing order.
    static QStringList szovegek(report::Report &riport, int lap, const QString &nev)
    {
        QStringList eredmeny;
        for (const report::PlacedItem *placed : elemek(riport, lap, nev)) {
            QStringList sorok;
            for (const report::TextLine &line : placed->lines)
                sorok << line.text;
            eredmeny << sorok.join(QLatin1Char('\n'));
        }
        return eredmeny;
    }
    // The "?" default tells an option that was not stored from one stored as "0".
    static QString nyomtatasOpcio(const QString &nev) { return RegOlvas(true, QStringLiteral("Nyomtatás"), nev, QStringLiteral("?")); }

    std::unique_ptr<RecordingPrinters> m_printers;
    std::unique_ptr<TPreviewForm> m_preview;
    std::unique_ptr<TTermeknyilvForm> m_termekNyilv;
    std::unique_ptr<TPartnernyilvForm> m_partnerNyilv;
};
