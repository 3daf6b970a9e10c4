// The online update check: the version file of the maker's download folder offers a newer version
// and carries remote messages for builds of this program.
#include "app/main.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/menunyitas.h"
#include "platform/net/httpget.h"
#include "platform/system/system.h"

#include <QMenu>
#include <QStringDecoder>
#include <QUrl>

namespace {

// The same number goes into the address of the download page and marks the lines of the version
// file that concern this program.
constexpr int ProgramSzam = 5;
// Reading and writing the marks of read messages must use the same name here, or a message
// answered with No would come back.
const QString Rendszeruzenet = QStringLiteral("Rendszeruzenet");
const QString BongeszoHiba = QStringLiteral("Az internet böngésző alkalmazás automatikus megnyitása nem sikerült!");

// A field that must be a whole number and is not ends the reading.
struct HibasSor {};

// Spaces around the number are accepted, but an empty field is not a number. The exception passes
// through TavoliUzenet and is caught in FrissitesKeresese, where it ends the whole reading, not
// just the line.
int Szam(const QString &mezo)
{
    bool ok = false;
    const int n = mezo.trimmed().toInt(&ok);
    if (!ok)
        throw HibasSor{};
    return n;
}

// The text before the first bar, and the rest after it.
QString Elotte(const QString &s)
{
    return s.section(QLatin1Char('|'), 0, 0);
}

// For "5|12|x" Elotte gives "5" and this gives "12|x", so the fields are taken off one at a time.
// Without a bar Elotte returns the whole text and this an empty one, so missing fields at the end
// of a line read as empty.
QString Utana(const QString &s)
{
    const qsizetype bar = s.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : s.mid(bar + 1);
}

// The version file is UTF-8; an older one may be in the Windows code page.
QString Szoveg(const QByteArray &bytes)
{
    // One invalid sequence is enough to have the whole file decoded again from the code page. Qt
    // may be built without that code page, hence isValid(); Latin-1 then still gives a character
    // for every byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString szoveg = utf8.decode(bytes);
    if (!utf8.hasError())
        return szoveg;
    QStringDecoder cp1250("windows-1250");
    return cp1250.isValid() ? QString(cp1250.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

QString TMainForm::FrissitesiOldal()
{
    return QStringLiteral("https://%1/frissites.php?programid=%2").arg(WebCim()).arg(ProgramSzam);
}

void TMainForm::VerzioLetoltoOldalMegnyitasa()
{
    // The warning is shown first, as the page opens as soon as it is closed. Nothing is installed
    // from here: the method only opens the page, or names the site when the browser does not
    // start.
    Figyelmeztetes(QStringLiteral("A frissítés telepítése előtt feltétlen lépjen ki a programból!"), QStringLiteral("Figyelmeztetés"));
    if (!sys::openUrl(QUrl(FrissitesiOldal())))
        Figyelmeztetes(BongeszoHiba + QStringLiteral("\r\nA frissítés letöltéséhez látogasson el honlapunkra:\r\n") + WebCim(),
                       QStringLiteral("Figyelmeztetés"));
}

// Automatikus keeps the "already up to date" and connection failure messages from appearing.
// VerzioKereses and Uzenetek choose which lines of the file are acted on, so a search started from
// the menu shows no remote messages.
void TMainForm::FrissitesKeresese(bool Automatikus, bool VerzioKereses, bool Uzenetek)
{
    bool failed = false;
    bool telepites = false;
    QString megjegyzes;
    {
        // The inner block ends the life of the cursor object before the download page or the
        // failure question comes up.
        HomokoraKurzor homokora;
        // Waiting events, such as repaints, are handled before the request holds up this method.
        QApplication::processEvents();
        const QString mappa = RegOlvas(false, QString(), Kulcs::FrissitesekCime, QString()).trimmed();
        net::Reply valasz;
        if (!mappa.isEmpty())
            valasz = net::get(QUrl(mappa + QStringLiteral("/!fajlinfo.txt")), {FrissitesVarakozasMs, 256 * 1024});
        failed = !valasz.ok;
        QStringList sorok = failed ? QStringList() : Szoveg(valasz.body).split(QLatin1Char('\n'));
        try {
            for (QString sor : sorok) {
                // Once the user has agreed to an update, the remaining lines are not read, remote
                // messages among them.
                if (telepites)
                    break;
                sor.remove(QLatin1Char('\r'));
                if (VerzioKereses && sor.startsWith(QLatin1String("DETAIL:"))) {
                    sor = sor.mid(7);
                    // "DETAIL:5|x|First<br>Second|" gives First and Second on two lines: the two
                    // leading fields are dropped, then the closing bar. The note must stand before
                    // the version line in the file, since VerzioAjanlat gets what has been
                    // collected so far.
                    if (Szam(Elotte(sor)) == ProgramSzam)
                        megjegyzes = Utana(Utana(sor)).remove(QLatin1Char('|')).replace(QLatin1String("<br>"), QLatin1String("\r\n"));
                    continue;
                }
                // Compared as text, so a line of another kind is passed over here without ending
                // the reading. In "5|" followed by a version, everything after the bar is taken as
                // the version.
                if (Elotte(sor) == QString::number(ProgramSzam)) {
                    if (VerzioKereses)
                        telepites = VerzioAjanlat(Utana(sor), megjegyzes, Automatikus);
                    continue;
                }
                if (Uzenetek && sor.startsWith(QLatin1String("SYSMSG:")))
                    TavoliUzenet(sor.mid(7));
            }
        } catch (const HibasSor &) {
            // Lines handled before the faulty one keep their effect, so a message may already have
            // been shown.
            failed = true;
        }
    }
    if (!failed && telepites)
        VerzioLetoltoOldalMegnyitasa();
    // Only a search the user asked for offers the page after a failure; at start-up the program
    // goes on without a word.
    if (failed && !Automatikus && VerzioKereses
        && Kerdes(QStringLiteral("Nem sikerült az Interneten keresztül történő kapcsolódás!\r\n\r\n"
                                 "Kívánja megnyitni a frissítés letöltésére szolgáló weboldalt?"),
                  QStringLiteral("Frissítés"))
               == QMessageBox::Yes)
        VerzioLetoltoOldalMegnyitasa();
}

bool TMainForm::VerzioAjanlat(const QString &verzio, const QString &megjegyzes, bool Automatikus)
{
    // An equal build counts as up to date: with 1200 running, 1200 is not offered but 1201 is.
    if (BuildSzam(Futas.ProgramVerzio) >= BuildSzam(verzio)) {
        if (!Automatikus)
            Informacio(QStringLiteral("Jelenleg Ön a program legfrissebb verzióját használja!"), QStringLiteral("Információ"));
        return false;
    }
    QString szoveg = QStringLiteral("Már elérhető a program új verziója (%1)").arg(verzio);
    szoveg += megjegyzes.isEmpty() ? QStringLiteral("!\r\n\r\n")
                                   : QStringLiteral(", mely az alábbi fejlesztéseket tartalmazza:\r\n\r\n") + megjegyzes + QStringLiteral("\r\n\r\n");
    szoveg += QStringLiteral("Kívánja most feltelepíteni az új verziót?");
    // Agreeing leads to a second question, after the warning to close the program on every
    // computer. A No there returns false without touching the setting; only a refusal of the first
    // question leads on to the one about future notices.
    if (Kerdes(szoveg, QStringLiteral("Frissítés")) == QMessageBox::Yes) {
        Figyelmeztetes(QStringLiteral("Figyelem!\r\n\r\nAmennyiben a programot hálózatosan használja más felhasználókkal közösen, úgy nagyon "
                                      "fontos, hogy a frissítést csak akkor telepítse, ha minden felhasználó, minden gépen bezárta a programot! "
                                      "Több számítógép esetén a frissítést minden számítógépen el kell majd végezni!\r\n\r\n"
                                      "Értesítse most a többi felhasználót, hogy zárják be a programot, majd kattintson az OK gombra!"),
                       QStringLiteral("Figyelmeztetés"));
        return Kerdes(QStringLiteral("Biztos benne, hogy minden gépén bezárták a programot és indulhat a telepítés?"), QStringLiteral("Figyelem"))
            == QMessageBox::Yes;
    }
    // Esc and the close button leave the setting as it is.
    if (Kerdes(QStringLiteral("Szeretné, hogy a program a jövőben is automatikusan értesítse Önt az új verziók megjelenéséről?"),
               QStringLiteral("Kérdés"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel)
        == QMessageBox::No)
        BeallitasIras(Beall::FrissitesekKeresese, QStringLiteral("0"));
    return false;
}

// Takes the line apart from left to right, sor holding what is left. For
// "5|100-200|NAVBEKOT_1|12|address|Text|" the program must be 5, the build from 100 to 200 and a
// NAV user stored; message 12 then shows Text, and the address is used if it is a web page. The
// order of the steps is the order of the fields.
void TMainForm::TavoliUzenet(QString sor)
{
    if (Szam(Elotte(sor)) != ProgramSzam)
        return;
    sor = Utana(sor);
    const QString tartomany = Elotte(sor);
    // Both ends are needed and both are included. A lone "100" leaves the second part empty, and
    // Szam then ends the reading of the file.
    const int min = Szam(tartomany.section(QLatin1Char('-'), 0, 0));
    const int max = Szam(tartomany.section(QLatin1Char('-'), 1, 1));
    sor = Utana(sor);
    const int build = BuildSzam(Futas.ProgramVerzio);
    if (build < min || build > max)
        return;
    const QString feltetel = Elotte(sor);
    sor = Utana(sor);
    const bool navBekotve = !BeallitasOlvas(Beall::NavonlineUser).isEmpty();
    // A condition with neither word lets the message through in both cases.
    if ((feltetel.contains(QLatin1String("NAVBEKOT_1")) && !navBekotve) || (feltetel.contains(QLatin1String("NAVBEKOT_0")) && navBekotve))
        return;
    // Turning the field into a number and back gives one spelling for the stored name, so "012"
    // and "12" share the same mark.
    const QString szam = QString::number(Szam(Elotte(sor)));
    sor = Utana(sor);
    const QString olvasott = QStringLiteral("Olvasott uzenet_") + szam;
    if (RegOlvas(true, Rendszeruzenet, olvasott, QStringLiteral("0")) != QLatin1String("0"))
        return;
    const QString cim = Elotte(sor).trimmed();
    sor = Utana(sor);
    // The text counts only when its closing bar is there.
    const QString szoveg = sor.contains(QLatin1Char('|')) ? Elotte(sor) : QString();
    // Only a web page is opened from a remote message, never a file or another program, and only
    // a page that opens is announced.
    const QUrl url(cim, QUrl::StrictMode);
    // The scheme is compared in lower case and must be one of the two web schemes. An empty or
    // malformed address leaves the message as plain text, with no page announced or opened.
    const QString sema = url.scheme().toLower();
    const bool weboldal = !cim.isEmpty() && url.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https"));
    QString uzenet = szoveg + QStringLiteral("\r\n\r\n");
    if (weboldal)
        uzenet += QStringLiteral("Az üzenet elolvasása után a program fel fogja navigálni erre az oldalra:\r\n") + cim + QStringLiteral("\r\n\r\n");
    uzenet += QStringLiteral("Szeretné, hogy ez az üzenet legközelebb is megjelenjen?");
    // Esc and the close button leave the message unread: it comes again.
    if (Kerdes(uzenet, QStringLiteral("Rendszerüzenet"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel)
        == QMessageBox::No)
        RegIras(true, Rendszeruzenet, olvasott, QStringLiteral("1"));
    // The page opens whichever answer was given: the question only decides whether the message
    // comes again.
    if (!weboldal)
        return;
    if (!sys::openUrl(url))
        Figyelmeztetes(BongeszoHiba + QStringLiteral("\r\nLátogassa meg az alábbi linket:\r\n") + cim, QStringLiteral("Figyelmeztetés"));
}

void TMainForm::LabelVerzioClick()
{
    MenuNyitas(PopupVerzio);
}

void TMainForm::PopupVerzioPopup()
{
    // Runs each time the menu is about to show, so changes made elsewhere, as in VerzioAjanlat,
    // are seen. Of each pair of entries just one is visible, the one that would change the current
    // state.
    const bool frissites = BeallitasOlvas(Beall::FrissitesekKeresese) != QLatin1String("0");
    const bool uzenetek = BeallitasOlvas(Beall::RendszeruzenetEngedelyezes) != QLatin1String("0");
    MenuAutoFrissOn->setVisible(!frissites);
    MenuAutoFrissOff->setVisible(frissites);
    MenuRendszeruzenetOn->setVisible(!uzenetek);
    MenuRendszeruzenetOff->setVisible(uzenetek);
}

void TMainForm::VerzioMenuLetrehozasa()
{
    // The menu must exist before kapcsolo is used, as the lambda adds its entries to it, and
    // before the label is connected, as a click opens it.
    PopupVerzio = new QMenu(this);
    // The setting is captured by reference and the value as a pointer, because the action runs
    // long after this method has returned. Both must outlive the menu, so pass lasting objects and
    // string literals, not temporaries.
    const auto kapcsolo = [this](const QString &felirat, const BeallitasTetel &beallitas, const char *ertek, const QString &uzenet) {
        return PopupVerzio->addAction(felirat, this, [&beallitas, ertek, uzenet] {
            BeallitasIras(beallitas, QString::fromLatin1(ertek));
            Informacio(uzenet, QStringLiteral("Információ"));
        });
    };
    PopupVerzio->addAction(QStringLiteral("Új verzió keresése az Interneten"), this, [this] { FrissitesKeresese(false, true, false); });
    MenuAutoFrissOn = kapcsolo(QStringLiteral("Frissítések automatikus keresésének bekapcsolása"), Beall::FrissitesekKeresese, "1",
                               QStringLiteral("Frissítések automatikus keresése bekapcsolva!\r\nA program induláskor ellenőrizni fogja, hogy "
                                              "biztosan a legfrissebb verzióval dolgozik-e."));
    MenuAutoFrissOff = kapcsolo(QStringLiteral("Frissítések automatikus keresésének kikapcsolása"), Beall::FrissitesekKeresese, "0",
                                QStringLiteral("Frissítések automatikus keresése kikapcsolva!\r\nA program frissen tartásához rendszeresen "
                                               "látogasson el honlapunkra!"));
    MenuRendszeruzenetOn = kapcsolo(QStringLiteral("Távoli rendszerüzenetek engedélyezése"), Beall::RendszeruzenetEngedelyezes, "1",
                                    QStringLiteral("Távoli rendszerüzenetek engedélyezve!\r\nA program induláskor ellenőrizni fogja, hogy van-e "
                                                   "fontos rendszerüzenet (pl. jogszabályváltozás) az Ön által használt verzióra vonatkozóan."));
    MenuRendszeruzenetOff = kapcsolo(QStringLiteral("Távoli rendszerüzenetek letiltása"), Beall::RendszeruzenetEngedelyezes, "0",
                                     QStringLiteral("Távoli rendszerüzenetek letiltva!\r\nFIGYELEM! A funkció letiltása miatt nem tudjuk majd "
                                                    "értesíteni, ha fontos jogszabályváltozás történne az Ön által használt verzióban!"));
    connect(PopupVerzio, &QMenu::aboutToShow, this, &TMainForm::PopupVerzioPopup);
    connect(LabelVerzio, &LinkCimke::clicked, this, &TMainForm::LabelVerzioClick);
    // The label is enabled last, when a click has a menu to open.
    LabelVerzio->setEnabled(true);
    // Keeps the manual search as a callable, with the same arguments as the first menu entry. It
    // holds this window's pointer, so it must not be called after the window is gone.
    FrissitesKereso = [this] { FrissitesKeresese(false, true, false); };
}

void TMainForm::IndulasiFrissitesKereses()
{
    // At most once a day, and only when one of the two switches is on.
    const bool frissites = BeallitasOlvas(Beall::FrissitesekKeresese) == QLatin1String("1");
    const bool uzenetek = BeallitasOlvas(Beall::RendszeruzenetEngedelyezes) == QLatin1String("1");
    const QString ma = sys::today().toString(Qt::ISODate);
    if ((!frissites && !uzenetek) || BeallitasOlvas(Beall::UtolsoFrissitesKereses) == ma)
        return;
    // The day is stored before the search, so a failed attempt also counts and the next automatic
    // one waits until another day. A search from the menu neither reads nor writes this date.
    BeallitasIras(Beall::UtolsoFrissitesKereses, ma);
    // Each switch turns on its own part: with only messages allowed, the version lines are passed
    // over.
    FrissitesKeresese(true, frissites, uzenetek);
}
