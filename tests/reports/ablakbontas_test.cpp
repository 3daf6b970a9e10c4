#include "app/beallitasfo.h"
#include "core/print/nyomtbeall.h"
#include "core/print/preview.h"
#include "app/torzsmod.h"
#include "documents/atadaskiallit.h"
#include "documents/bevetelezeskiallit.h"
#include "documents/bizonylatkiallittetel.h"
#include "documents/leltarkiallit.h"
#include "documents/leltarkiallittetel.h"
#include "documents/szallitolevelkiallit.h"
#include "products/partnerszerk.h"
#include "products/termekimport.h"
#include "products/termekszerk.h"
#include "reports/grafikonkimut.h"
#include "reports/grafikonkimutnyomt.h"
#include "platform/report/reportviewer.h"
#include "tests/fixture/keszletteszt.h"
#include "tests/fixture/samplereports.h"

#include "core/common.h"
#include "core/widgets/datumvalaszto.h"
#include "core/widgets/leptetomezo.h"
#include "core/widgets/osszegmezo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A window and the field of it whose leaving the window handles; the window it belongs to, if
// any, is destroyed after it.
struct Megnyitott {
    std::unique_ptr<QWidget> gazda;
    std::unique_ptr<QWidget> ablak;
    QWidget *mezo = nullptr;
    QWidget *megjelenitett = nullptr;   // the window shown, when not ablak itself
};

template <class W>
Megnyitott Szerkeszto(std::function<QWidget *(W &)> mezo)
{
    auto ablak = std::make_unique<W>();
    QWidget *m = mezo(*ablak);
    return {nullptr, std::move(ablak), m, nullptr};
}

// A document editor's line dialog, which the editor owns and destroys.
template <class W>
Megnyitott TetelAblak(std::function<QWidget *(W &)> mezo)
{
    auto szerkeszto = std::make_unique<W>();
    QWidget *tetel = szerkeszto->TetelForm;
    QWidget *m = mezo(*szerkeszto);
    return {nullptr, std::move(szerkeszto), m, tetel};
}

} // namespace

// A company with an address, which the document editors ask for, and a preview with a report,
// whose print settings the settings dialog shows.
class AblakBontas : public KeszletTeszt {
protected:
    void SetUp() override
    {
        KeszletTeszt::SetUp();
        cegCim();
        m_preview = std::make_unique<TPreviewForm>();
        m_preview->ppViewer1->setReport(&m_minta->report);
    }
    void TearDown() override
    {
        m_preview.reset();
        KeszletTeszt::TearDown();
    }

    std::unique_ptr<SampleReport> m_minta = sampleListReport(3);
    std::unique_ptr<TPreviewForm> m_preview;
};

// A window destroyed while one of its fields holds the focus, without being closed first: the
// focus leaving the field when the dialog base hides the window may run none of the window's
// handlers (the address sanitizer reports it when it does).
TEST_F(AblakBontas, WindowsDestroyedWhileAFieldHasFocusRunNoHandler)
{
    const struct {
        const char *nev;
        std::function<Megnyitott()> nyit;
    } ablakok[] = {
        {"termek", [] { return Szerkeszto<TTermekszerkForm>([](auto &w) { return w.NettoAr; }); }},
        {"partner", [] { return Szerkeszto<TPartnerszerkForm>([](auto &w) { return w.EditKedvezmeny; }); }},
        {"bevetel", [] { return Szerkeszto<TBevetelezesKiallitForm>([](auto &w) { return w.KeltEdit; }); }},
        {"szallito", [] { return Szerkeszto<TSzallitolevelKiallitForm>([](auto &w) { return w.KeltEdit; }); }},
        {"atadas", [] { return Szerkeszto<TAtadasKiallitForm>([](auto &w) { return w.KeltEdit; }); }},
        {"leltar", [] { return Szerkeszto<TLeltarKiallitForm>([](auto &w) { return w.DBKelt; }); }},
        {"bizonylattetel", [] {
             return TetelAblak<TBevetelezesKiallitForm>([](auto &w) {
                 w.TetelForm->Fej = &w;
                 return w.TetelForm->EditMennyiseg;
             });
         }},
        {"leltartetel", [] { return TetelAblak<TLeltarKiallitForm>([](auto &w) { return w.TetelForm->ValosKeszlet; }); }},
        {"beallitas", [] { return Szerkeszto<TBeallitasFoForm>([](auto &w) { return w.EditCegIrsz; }); }},
        {"torzsmod", [] {
             return Szerkeszto<TTorzsModForm>([](auto &w) {
                 w.TorzsTabla = QStringLiteral("AFAKULCS");
                 w.TorzsFelirat = QStringLiteral("ÁFA kulcs");
                 return w.AfakulcsSzazalek;
             });
         }},
        {"nyomtbeall", [this] {
             auto ablak = std::make_unique<TNyomtBeallForm>(m_preview.get());
             QWidget *mezo = ablak->EditPeldanyszam;
             return Megnyitott{nullptr, std::move(ablak), mezo, nullptr};
         }},
        {"excelimport", [] {
             auto ablak = std::make_unique<TTermekImportForm>(QLatin1Char('U'));
             QWidget *mezo = ablak->EditInduloSor;
             return Megnyitott{nullptr, std::move(ablak), mezo, nullptr};
         }},
        {"grafikonnyomtatas", [] {
             auto grafikon = std::make_unique<TGrafikonKimutForm>();
             auto ablak = std::make_unique<TGrafikonKimutNyomtForm>(grafikon.get());
             QWidget *mezo = ablak->FelsoMargo;
             return Megnyitott{std::move(grafikon), std::move(ablak), mezo, nullptr};
         }},
    };
    for (const auto &a : ablakok) {
        SCOPED_TRACE(a.nev);
        Megnyitott m = a.nyit();
        QWidget *ablak = m.megjelenitett ? m.megjelenitett : m.ablak.get();
        if (m.megjelenitett)
            m.ablak->show();
        ablak->show();
        ablak->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ablak));
        m.mezo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), m.mezo->focusProxy() ? m.mezo->focusProxy() : m.mezo);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        m.ablak.reset();
        QApplication::processEvents();
    }
}
