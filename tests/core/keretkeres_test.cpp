#include "platform/ui/windowframe.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/valodikepernyo.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

// A window manager that lists the frame request (_NET_REQUEST_FRAME_EXTENTS) but never answers it
// costs the wait for its answer once a run, not at every window; once a late answer has come, the
// windows are asked again. On an X server without a window manager, where the test stands in for
// one.
TEST(KeretKeres, AnUnansweredRequestCostsItsWaitOnce)
{
    ValodiKepernyon(QStringLiteral("KeretKeresKepernyon.DISABLED_*"), QSize(800, 600), Asztal::KezeloNelkul);
}

namespace {

// The window manager that lists the request on the root window and answers only when told to.
class NemValaszolo {
public:
    NemValaszolo()
        : m_keresek("_NET_REQUEST_FRAME_EXTENTS")
    {
        xcb_connection_t *x = m_keresek.Kapcsolat();
        const xcb_window_t gyoker = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const xcb_atom_t keres = m_keresek.Atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, gyoker, m_keresek.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1, &keres);
        xcb_flush(x);
    }

    // The windows asked about since the last call.
    QList<xcb_window_t> Kerdezettek()
    {
        QList<xcb_window_t> ablakok;
        for (const AblakkezeloKeresek::Keres &k : m_keresek.Keresek())
            ablakok << k.ablak;
        return ablakok;
    }

    // The windows asked about until there are as many as expected, or two seconds have passed.
    // Another client's request may reach the server after this connection's own, however much
    // earlier it was sent, so one look can come too soon.
    QList<xcb_window_t> Kerdezettek(qsizetype varhato)
    {
        QList<xcb_window_t> ablakok = Kerdezettek();
        for (QDeadlineTimer ido(2000); ablakok.size() < varhato && !ido.hasExpired(); QThread::msleep(5))
            ablakok += Kerdezettek();
        return ablakok;
    }

    // Answers, late, about the window: the frame is set by the time this returns.
    void Valasz(xcb_window_t ablak)
    {
        const uint32_t keret[] = {1, 1, 20, 1};
        xcb_change_property(m_keresek.Kapcsolat(), XCB_PROP_MODE_REPLACE, ablak, m_keresek.Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4,
                            keret);
        m_keresek.Korbe();
    }

private:
    AblakkezeloKeresek m_keresek;
};

// The frame announced for a new window; how long the asking took, and how long the thread waited
// by itself meanwhile (a busy machine lengthens the one, not the other), in milliseconds.
struct Bejelentett {
    QMargins keret;
    qint64 ido;
    qint64 varakozas;
};

Bejelentett Bejelentes(QWindow &ablak)
{
    ablak.create();
    QElapsedTimer ora;
    ora.start();
    const qint64 varakozas = SajatVarakozas();
    const QMargins keret = ui::announcedFrameMargins(&ablak);
    return {keret, ora.elapsed(), SajatVarakozas() - varakozas};
}

} // namespace

TEST(KeretKeresKepernyon, DISABLED_AnUnansweredRequestCostsItsWaitOnce)
{
    NemValaszolo kezelo;
    QWindow elso;
    const Bejelentett elsoKeres = Bejelentes(elso);
    EXPECT_EQ(elsoKeres.keret, QMargins());
    EXPECT_GE(elsoKeres.ido, 1900) << "the answer was not waited for";
    // The window itself, and the one the program keeps to learn when answers come again.
    const QList<xcb_window_t> kerdezettek = kezelo.Kerdezettek(2);
    ASSERT_EQ(kerdezettek.size(), 2);
    EXPECT_EQ(kerdezettek.first(), xcb_window_t(elso.winId()));

    QWindow masodik;
    const Bejelentett masodikKeres = Bejelentes(masodik);
    EXPECT_EQ(masodikKeres.keret, QMargins());
    EXPECT_LT(masodikKeres.varakozas, 500) << "asked again without an answer, taking " << masodikKeres.ido << " ms";
    EXPECT_FALSE(kezelo.Kerdezettek().contains(xcb_window_t(masodik.winId())));

    // The answer comes, late, about the last window asked about; from then on windows are asked.
    kezelo.Valasz(kerdezettek.last());
    QWindow harmadik;
    Bejelentes(harmadik);
    EXPECT_TRUE(kezelo.Kerdezettek().contains(xcb_window_t(harmadik.winId()))) << "not asked after the answer came";
}
