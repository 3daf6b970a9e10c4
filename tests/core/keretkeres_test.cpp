#include "platform/ui/windowframe.h"
#include "tests/fixture/valodikepernyo.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <cstdlib>
#include <cstring>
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
        : m_x(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t gyoker = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        m_keres = atom("_NET_REQUEST_FRAME_EXTENTS");
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, gyoker, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 1, &m_keres);
        // The requests come to the root window.
        const uint32_t jelek = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, gyoker, XCB_CW_EVENT_MASK, &jelek);
        xcb_flush(m_x);
    }
    ~NemValaszolo() { xcb_disconnect(m_x); }

    // The windows asked about since the last call.
    QList<xcb_window_t> Kerdezettek()
    {
        Korbe();
        QList<xcb_window_t> ablakok;
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_x)) {
            const auto *uzenet = reinterpret_cast<const xcb_client_message_event_t *>(e);
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE && uzenet->type == m_keres)
                ablakok << uzenet->window;
            std::free(e);
        }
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
        xcb_change_property(m_x, XCB_PROP_MODE_REPLACE, ablak, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, keret);
        Korbe();
    }

private:
    // A round trip: the server has carried out every request sent before, and the events it sent
    // this connection meanwhile have arrived.
    void Korbe() { std::free(xcb_get_input_focus_reply(m_x, xcb_get_input_focus(m_x), nullptr)); }

    xcb_atom_t atom(const char *nev)
    {
        auto *v = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(nev)), nev), nullptr);
        const xcb_atom_t a = v ? v->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(v);
        return a;
    }

    xcb_connection_t *m_x;
    xcb_atom_t m_keres = 0;
};

// The frame announced for a new window, and how long the asking took in milliseconds.
std::pair<QMargins, qint64> Bejelentes(QWindow &ablak)
{
    ablak.create();
    QElapsedTimer ora;
    ora.start();
    const QMargins keret = ui::announcedFrameMargins(&ablak);
    return {keret, ora.elapsed()};
}

} // namespace

TEST(KeretKeresKepernyon, DISABLED_AnUnansweredRequestCostsItsWaitOnce)
{
    NemValaszolo kezelo;
    QWindow elso;
    const auto [elsoKeret, elsoIdo] = Bejelentes(elso);
    EXPECT_EQ(elsoKeret, QMargins());
    EXPECT_GE(elsoIdo, 1900) << "the answer was not waited for";
    // The window itself, and the one the program keeps to learn when answers come again.
    const QList<xcb_window_t> kerdezettek = kezelo.Kerdezettek(2);
    ASSERT_EQ(kerdezettek.size(), 2);
    EXPECT_EQ(kerdezettek.first(), xcb_window_t(elso.winId()));

    QWindow masodik;
    const auto [masodikKeret, masodikIdo] = Bejelentes(masodik);
    EXPECT_EQ(masodikKeret, QMargins());
    EXPECT_LT(masodikIdo, 500) << "asked again without an answer";
    EXPECT_FALSE(kezelo.Kerdezettek().contains(xcb_window_t(masodik.winId())));

    // The answer comes, late, about the last window asked about; from then on windows are asked.
    kezelo.Valasz(kerdezettek.last());
    QWindow harmadik;
    Bejelentes(harmadik);
    EXPECT_TRUE(kezelo.Kerdezettek().contains(xcb_window_t(harmadik.winId()))) << "not asked after the answer came";
}
