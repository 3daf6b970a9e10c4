/*
 * Runs the program's update check against web servers on the local machine and checks which
 * messages it shows, which pages it opens and what it stores. The fixture points the update
 * address at a small server, replaces the opener of web pages with a recorder and sets the running
 * build to 150. A test queues the answers to the expected questions, then calls kereses(), which
 * publishes a version file, clears the earlier records and starts the check. A second server, with
 * a thread of its own, sends an endless-looking answer for the memory test.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "app/main.h"
#include "platform/system/system.h"
#include "tests/fixture/cegteszt.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A web server on 127.0.0.1 for the test's lifetime: answers each GET from a table of paths (404
// for any other), or never answers at all.
class WebSzerver : public QObject {
public:
    // Works through signals in the test's own thread, so it can answer only while the code under
    // test lets the event loop run. No port is given, and the system picks a free one, which cim()
    // then reports.
    WebSzerver()
    {
        EXPECT_TRUE(m_szerver.listen(QHostAddress::LocalHost));
        QObject::connect(&m_szerver, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = m_szerver.nextPendingConnection()) {
                // Keeps the sockets until this object is destroyed. Their addresses are the keys
                // of m_puffer, and a socket freed earlier could pass its address, and with it an
                // old request, on to a new one.
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { valasz(s); });
            }
        });
    }

    QString cim() const { return QStringLiteral("http://127.0.0.1:%1/letoltes/frissitesek").arg(m_szerver.serverPort()); }
    void fajl(const QString &ut, const QByteArray &tartalom) { m_fajlok.insert(ut, tartalom); }
    // When set, requests are read but neither answered nor recorded, and the connection stays
    // open, so that the client has to give up by its own time limit.
    bool hallgat = false;
    // The decoded paths of the answered requests in order of arrival, those answered with 404
    // included.
    QStringList kerelmek;

private:
    void valasz(QTcpSocket *s)
    {
        // A request may arrive in pieces, so they are gathered per socket until the blank line
        // that ends the header.
        m_puffer[s] += s->readAll();
        if (!m_puffer[s].contains("\r\n\r\n") || hallgat)
            return;
        // The path is the second word of "GET /path HTTP/1.1". It is decoded because the client
        // may send some characters, such as the ! of the file name, in percent form.
        const QString ut = QUrl::fromPercentEncoding(m_puffer[s].split(' ').value(1));
        kerelmek << ut;
        const bool van = m_fajlok.contains(ut);
        const QByteArray test = van ? m_fajlok.value(ut) : QByteArray("nincs");
        s->write((van ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ") + QByteArray::number(test.size())
                 + "\r\nConnection: close\r\n\r\n" + test);
        // Closes only after the written answer has been sent.
        s->disconnectFromHost();
    }

    QTcpServer m_szerver;
    QHash<QString, QByteArray> m_fajlok;
    QHash<QTcpSocket *, QByteArray> m_puffer;
};

// A web server on 127.0.0.1 in a thread of its own that answers one request with a body of 1 GiB,
// sent as fast as the client takes it, with or without its length in the header; it stops when the
// client goes away.
class NagyValaszSzerver {
public:
    // The socket is already listening when the thread starts, so a client can connect before
    // accept() is reached. The port is left at 0 for the system to choose and is read back with
    // getsockname() before anyone can ask for the address.
    explicit NagyValaszSzerver(bool hosszMegadva)
    {
        m_hallgato = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in cim{};
        cim.sin_family = AF_INET;
        cim.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t hossz = sizeof cim;
        EXPECT_EQ(bind(m_hallgato, reinterpret_cast<sockaddr *>(&cim), sizeof cim), 0);
        EXPECT_EQ(listen(m_hallgato, 1), 0);
        getsockname(m_hallgato, reinterpret_cast<sockaddr *>(&cim), &hossz);
        m_port = ntohs(cim.sin_port);
        m_szal = std::thread([this, hosszMegadva] { kiszolgalas(hosszMegadva); });
    }
    ~NagyValaszSzerver()
    {
        // Wakes the thread if it is still waiting in accept() because no client came; without this
        // join() would wait forever. The descriptor is closed only after the thread has ended, as
        // the thread uses it.
        shutdown(m_hallgato, SHUT_RDWR);
        m_szal.join();
        close(m_hallgato);
    }
    QString cim() const { return QStringLiteral("http://127.0.0.1:%1/letoltes/frissitesek").arg(m_port); }

private:
    void kiszolgalas(bool hosszMegadva)
    {
        constexpr qint64 Meret = 1024LL * 1024 * 1024;
        const int s = accept(m_hallgato, nullptr, nullptr);
        // The listening socket was shut down by the destructor before a client came.
        if (s < 0)
            return;
        char keres[4096];
        QByteArray fej;
        // Reads up to the end of the header or until the client closes; the request itself does
        // not matter, since the answer is the same for all.
        for (qsizetype n; !fej.contains("\r\n\r\n") && (n = recv(s, keres, sizeof keres, 0)) > 0;)
            fej.append(keres, n);
        QByteArray valasz = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        // Without this line the client learns the end of the body only from the closing of the
        // connection, so it cannot refuse the answer by its header.
        if (hosszMegadva)
            valasz += "Content-Length: " + QByteArray::number(Meret) + "\r\n";
        valasz += "\r\n";
        // A client that has gone away must give an error here, not a SIGPIPE signal, which would
        // end the whole test program.
        send(s, valasz.constData(), valasz.size(), MSG_NOSIGNAL);
        const QByteArray darab(64 * 1024, '5');
        // The blocking send() keeps pace with the client. A full run is 16384 pieces of 64 KiB; a
        // client that breaks off makes send() fail and ends the loop early.
        for (qint64 kuldott = 0; kuldott < Meret && send(s, darab.constData(), darab.size(), MSG_NOSIGNAL) > 0; kuldott += darab.size()) {
        }
        close(s);
    }

    int m_hallgato = -1;
    quint16 m_port = 0;
    std::thread m_szal;
};

// The highest resident memory of the process since the last reset, and the reset.
qint64 CsucsMemoria()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // The line looks like "VmHWM:   20480 kB": the text after the colon is trimmed, its first word
    // taken and multiplied by 1024 to get bytes. If there is no such line the result is -1.
    for (const QByteArray &sor : status.readAll().split('\n'))
        if (sor.startsWith("VmHWM:"))
            return sor.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Writing 5 makes the kernel count the peak anew from the present resident size. If the file
// cannot be opened, the old peak stays.
void CsucsMemoriaTorlese()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The path that the check requests when the address is the cim() of the server: the program
// appends the file name itself.
const QString Fajl = QStringLiteral("/letoltes/frissitesek/!fajlinfo.txt");
const QString Legfrissebb = QStringLiteral("Jelenleg Ön a program legfrissebb verzióját használja!");
const QString Sikertelen = QStringLiteral("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\n\r\n"
                                          "Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?");
const QString Kilepes = QStringLiteral("A frissítés telepítése előtt feltétlen lépjen ki a programból!");

} // namespace

class Frissites : public CegTeszt {
protected:
    void SetUp() override
    {
        CegTeszt::SetUp();
        // The last part, 150, is the build number that the version lines and the ranges of the
        // messages are compared with.
        Futas.ProgramVerzio = QStringLiteral("1.0.0.150");
        RegIras(false, QString(), Kulcs::FrissitesekCime, m_web.cim());
        // Reports success without starting a browser, so the program goes on as if the page had
        // opened.
        sys::setUrlOpener([this](const QUrl &url) {
            m_megnyitott << url.toString();
            return true;
        });
    }

    void TearDown() override
    {
        // The opener captures this fixture, so it is taken out before the fixture is destroyed.
        sys::setUrlOpener({});
        CegTeszt::TearDown();
    }

    // Answers are queued before this call and must survive it: m_messages->clear() drops the
    // recorded texts, not the waiting answers. The three flags go to the program unchanged:
    // automatic or by hand, look for a new version, show messages.
    void kereses(const QByteArray &tartalom, bool automatikus, bool verzio, bool uzenetek)
    {
        m_web.fajl(Fajl, tartalom);
        m_web.kerelmek.clear();
        m_messages->clear();
        m_megnyitott.clear();
        m_mainForm->FrissitesKeresese(automatikus, verzio, uzenetek);
    }

    // Gives "nincs" for a setting that was never written, so a test can tell that from a stored
    // "0".
    QString beallitas(const QString &szekcio, const QString &kulcs) const { return RegOlvas(true, szekcio, kulcs, QStringLiteral("nincs")); }

    WebSzerver m_web;
    QStringList m_megnyitott;
};

// Goes through the outcomes of a successful check: up to date, newer version left open, declined
// and accepted. The settings persist from one step to the next, so the order matters: the question
// closed with Esc has to come before the one that stores a refusal.
TEST_F(Frissites, TheSameBuildIsUpToDateAndANewerOneIsOffered)
{
    // The line starting with 1 belongs to another program and is skipped in spite of its higher
    // version; only the line starting with 5 counts. Being up to date is reported when asked by
    // hand, while the automatic check below stays silent.
    kereses("1|9.9.9.999\r\n5|1.0.0.150\r\n", false, true, false);
    EXPECT_EQ(m_messages->texts(), QStringList{Legfrissebb});
    EXPECT_EQ(m_web.kerelmek, QStringList{Fajl});
    kereses("5|1.0.0.150\r\n", true, true, false);
    EXPECT_TRUE(m_messages->texts().isEmpty());

    // Left with Esc or the close button: the automatic checks stay on.
    m_messages->answerEscape();
    m_messages->answerEscape();
    kereses("5|1.0.0.151\n", true, true, false);
    EXPECT_EQ(m_messages->texts().size(), 2);
    // Closing the questions is not a refusal: nothing was stored.
    EXPECT_EQ(beallitas(QStringLiteral("Beállítások"), QStringLiteral("Frissítések keresése")), QStringLiteral("nincs"));

    // Declined twice: no more automatic checks.
    m_messages->answer(QMessageBox::No);
    m_messages->answer(QMessageBox::No);
    kereses("5|1.0.0.151\n", true, true, false);
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Már elérhető a program új verziója (1.0.0.151)!\r\n\r\n"
                                                               "Kívánja most feltelepíteni az új verziót?"),
                                                QStringLiteral("Szeretné, hogy a program a jövőben is automatikusan értesítse Önt az új verziók "
                                                               "megjelenéséről?")}));
    EXPECT_EQ(beallitas(QStringLiteral("Beállítások"), QStringLiteral("Frissítések keresése")), QStringLiteral("0"));

    // Notes of a DETAIL line before it; both confirmations open the update page, and nothing more is read.
    for (const auto v : {QMessageBox::Yes, QMessageBox::Yes})
        m_messages->answer(v);
    // In the notes <br> becomes a line break and a further | is dropped, so "Gyorsabb|mentés"
    // appears as "Gyorsabbmentés". The message line after the version would apply to this build
    // but must not appear once the update is accepted.
    kereses(QStringLiteral("DETAIL:5|2026.01.02|Új lista<br>Gyorsabb|mentés\r\n5|1.0.0.160\r\nSYSMSG:5|1-999||3||Nem jön|\r\n").toUtf8(), false,
            true, true);
    ASSERT_EQ(m_messages->texts().size(), 4);
    EXPECT_EQ(m_messages->texts().at(0), QStringLiteral("Már elérhető a program új verziója (1.0.0.160), mely az alábbi fejlesztéseket "
                                                        "tartalmazza:\r\n\r\nÚj lista\r\nGyorsabbmentés\r\n\r\nKívánja most feltelepíteni az új "
                                                        "verziót?"));
    EXPECT_EQ(m_messages->texts().at(2), QStringLiteral("Biztos benne, hogy minden gépén bezárták a programot és indulhat a telepítés?"));
    EXPECT_EQ(m_messages->texts().at(3), Kilepes);
    EXPECT_EQ(m_megnyitott, QStringList{TMainForm::FrissitesiOldal()});
    EXPECT_EQ(m_web.kerelmek.size(), 1);
    // The user is asked to leave the program before installing; the program does not stop by
    // itself.
    EXPECT_FALSE(m_mainForm->ProgramLeallitva());
}

TEST_F(Frissites, AFailedCheckOffersThePageOnlyWhenAskedByHand)
{
    // Shortens the wait for the case in which the server never answers.
    m_mainForm->FrissitesVarakozasMs = 500;
    // The preparation changes the address or the server after the defaults have been restored, and
    // the content is what the server would give if it were reached.
    struct Eset {
        const char *nev;
        std::function<void()> elokeszites;
        QByteArray tartalom;
    };
    // In the last case the server answers properly and the file even has a valid line for this
    // build, but the letter in place of the program number makes the whole file count as failed.
    const QList<Eset> esetek{
        {"404", [this] { RegIras(false, QString(), Kulcs::FrissitesekCime, m_web.cim() + QStringLiteral("/nincs")); }, "5|1.0.0.150"},
        {"refused", [] { RegIras(false, QString(), Kulcs::FrissitesekCime, QStringLiteral("http://127.0.0.1:%1/x").arg(freePort())); }, ""},
        {"no answer", [this] { m_web.hallgat = true; }, "5|1.0.0.150"},
        {"empty address", [] { RegIras(false, QString(), Kulcs::FrissitesekCime, QString()); }, ""},
        {"letters for a number", [] {}, "DETAIL:x|2026.01.01|a\r\n5|1.0.0.150"},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.nev);
        // The address and the silence of the server outlast a case, so both are reset before its
        // own preparation.
        RegIras(false, QString(), Kulcs::FrissitesekCime, m_web.cim());
        m_web.hallgat = false;
        e.elokeszites();
        kereses(e.tartalom, true, true, true);
        EXPECT_TRUE(m_messages->texts().isEmpty());
        // Queued only after the automatic check, which must not ask anything. The Yes belongs to
        // the question of the check by hand, and it opens the update page and brings the reminder
        // to leave the program.
        m_messages->answer(QMessageBox::Yes);
        kereses(e.tartalom, false, true, false);
        EXPECT_EQ(m_messages->texts(), (QStringList{Sikertelen, Kilepes}));
        EXPECT_EQ(m_megnyitott, QStringList{TMainForm::FrissitesiOldal()});
    }
}

TEST_F(Frissites, RemoteMessagesByBuildConditionAndReadFlag)
{
    const QString kerdes = QStringLiteral("\r\n\r\nSzeretné, hogy ez az üzenet legközelebb is megjelenjen?");
    // The fields are program number, range of builds, condition, message id, link and text.
    // Message 7 is for builds 100 to 200, so 150 gets it and 99 and 201 do not; message 8 is for
    // another program. The conditions ending in 1 and 0 depend on whether the company has its
    // online link set. The text counts only up to its closing |, which message 11 lacks, so it
    // appears with an empty text.
    const QByteArray fajl = QStringLiteral("SYSMSG:5|100-200||7||Törvényváltozás|\r\n"
                                           "SYSMSG:4|1-999||8||Másik program|\r\n"
                                           "SYSMSG:5|1-999|NAVBEKOT_1|9||Bekötve|\r\n"
                                           "SYSMSG:5|1-999|NAVBEKOT_0|10|https://pelda.hu/nav|Nincs bekötve|\r\n"
                                           "SYSMSG:5|1-999||11|file:///etc/passwd|Fájl\r\n"
                                           "SYSMSG:5|1-999||12|javascript:alert(1)|Szkript|\r\n")
                                .toUtf8();
    struct Eset {
        QString verzio;
        QStringList uzenetek;
    };
    const QString nav = QStringLiteral("Nincs bekötve\r\n\r\nAz üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\r\n"
                                       "https://pelda.hu/nav\r\n\r\nSzeretné, hogy ez az üzenet legközelebb is megjelenjen?");
    // A link the program does not open is not announced.
    const QString fajlUzenet = kerdes;
    const QString szkript = QStringLiteral("Szkript") + kerdes;
    for (const Eset &e : {Eset{QStringLiteral("1.0.0.99"), {nav, fajlUzenet, szkript}}, Eset{QStringLiteral("1.0.0.201"), {nav, fajlUzenet, szkript}},
                          Eset{QStringLiteral("1.0.0.150"), {QStringLiteral("Törvényváltozás") + kerdes, nav, fajlUzenet, szkript}}}) {
        Futas.ProgramVerzio = e.verzio;
        // One Yes for each expected message. Yes keeps a message for the next time, so the
        // following round starts with the same set.
        for (int i = 0; i < e.uzenetek.size(); ++i)
            m_messages->answer(QMessageBox::Yes);
        kereses(fajl, true, false, true);
        EXPECT_EQ(m_messages->texts(), e.uzenetek) << e.verzio.toStdString();
        // Only the web address opens.
        EXPECT_EQ(m_megnyitott, QStringList{QStringLiteral("https://pelda.hu/nav")});
    }
    // Left with Esc or the close button, a message stays unread.
    m_messages->answerEscape();
    for (int i = 0; i < 3; ++i)
        m_messages->answer(QMessageBox::Yes);
    kereses(fajl, true, false, true);
    EXPECT_EQ(m_messages->texts().first(), QStringLiteral("Törvényváltozás") + kerdes);
    // Only an explicit No stores the read flag; a closed window leaves the message to come again.
    EXPECT_EQ(beallitas(QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_7")), QStringLiteral("nincs"));
    // "No" stores the read flag and the message stays away; the company's online link turns the other one on.
    BeallitasIras(Beall::NavonlineUser, QStringLiteral("felhasznalo"));
    for (const auto v : {QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes})
        m_messages->answer(v);
    kereses(fajl, true, false, true);
    // Once the online user is set, message 9 appears and message 10, with its web address, no
    // longer does.
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Törvényváltozás") + kerdes, QStringLiteral("Bekötve") + kerdes, fajlUzenet, szkript}));
    EXPECT_EQ(beallitas(QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_7")), QStringLiteral("1"));
    EXPECT_EQ(beallitas(QStringLiteral("Rendszeruzenet"), QStringLiteral("Olvasott uzenet_9")), QStringLiteral("nincs"));
    for (const auto v : {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes})
        m_messages->answer(v);
    // Message 7 is missing now because of its stored flag, so three answers are enough.
    kereses(fajl, true, false, true);
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Bekötve") + kerdes, fajlUzenet, szkript}));
}

// A 1 GiB answer, with its length told first or not, fails the check while the memory of the
// process stays near the 256 KiB that the version file may take: the answer is never gathered
// (a reader that stopped only after the download's progress signal grew by 4 to 17 MiB here).
TEST_F(Frissites, AHugeAnswerIsRefusedWithoutBeingHeldInMemory)
{
    kereses("5|1.0.0.150\r\n", true, true, false);   // the network layer's own first use
    // The first check has loaded what the network layer needs once, so the peak counted from here
    // belongs to the big answers.
    CsucsMemoriaTorlese();
    // The peak after all six downloads is compared with this value and may exceed it by less than
    // 3 MiB, a small fraction of a single 1 GiB body.
    const qint64 elotte = CsucsMemoria();
    for (int i = 0; i < 3; ++i) {
        for (const bool hosszMegadva : {true, false}) {
            SCOPED_TRACE(hosszMegadva ? "length told" : "length not told");
            // Lives for one round, since it accepts a single connection. Its destructor waits for
            // the sending thread, which ends when the program breaks off the download.
            NagyValaszSzerver szerver(hosszMegadva);
            RegIras(false, QString(), Kulcs::FrissitesekCime, szerver.cim());
            // Declines the offer to open the update page, so the failure question is the only
            // message.
            m_messages->answer(QMessageBox::No);
            m_messages->clear();
            m_mainForm->FrissitesKeresese(false, true, false);
            EXPECT_EQ(m_messages->texts(), QStringList{Sikertelen});
        }
    }
#ifndef __SANITIZE_ADDRESS__
    // The address sanitizer keeps freed blocks in quarantine, so the peak says nothing there.
    EXPECT_LT(CsucsMemoria() - elotte, 3 * 1024 * 1024);
#else
    (void)elotte;
#endif
}
