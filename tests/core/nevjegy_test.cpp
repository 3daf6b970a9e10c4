/*
 * Tests the box that shows the computer, server and version, and that lets the data source be
 * changed. The labels are filled from the shared Futas state when the form is built, so a test
 * sets the Futas fields before it creates the form. A change runs from the link through a question
 * to the edit and the save button; modositas drives that path with the signals a user would cause.
 * The results are read in three places: the texts gathered by m_messages, the stored value through
 * adatforras, and the main window's ProgramLeallitva.
 */
#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/widgets/linkcimke.h"
#include "core/widgets/ablakfejlec.h"
#include "app/nevjegy.h"
#include "platform/settings/settingsstore.h"
#include "tests/fixture/ablakkezeles.h"
#include "tests/fixture/cegteszt.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

class Nevjegy : public CegTeszt {
protected:
    // Opens the edit of the data source (the question answered Yes), types text and saves.
    void modositas(TNevjegyForm &form, const QString &szoveg)
    {
        // The answer must be set before the click, because the question comes up while the signal
        // is being handled.
        m_messages->answer(QMessageBox::Yes);
        form.fcLabelCsatlakozasInfo->clicked();
        // A failed ASSERT leaves only this helper, and the calling test goes on. isHidden tells a
        // widget's own state, so it works although the form itself is not shown here.
        ASSERT_FALSE(form.EditAdatforras->isHidden());
        EXPECT_FALSE(form.ButtonSave->isHidden());
        EXPECT_TRUE(form.fcLabelCsatlakozasInfo->isHidden());
        form.EditAdatforras->setText(szoveg);
        form.ButtonSave->click();
    }

    // Takes the same first three arguments as the RegIras call that resets the value, so both
    // address one entry.
    QString adatforras() const { return RegOlvas(false, QString(), Kulcs::Adatforras, QString()); }
};

TEST_F(Nevjegy, ShowsTheComputerAndTheServer)
{
    Futas.ProgramVerzio = QStringLiteral("1.0.0.100");
    Futas.SzerverNev = QStringLiteral("SZERVER");
    Futas.PeldanyNev = QStringLiteral("KALVORENTA");
    TNevjegyForm form;
    EXPECT_EQ(form.LabelComputerName->text(), Futas.SzamitogepNev);
    EXPECT_EQ(form.fcLabelCsatlakozasInfo->text(), QStringLiteral("SZERVER\\KALVORENTA"));
    EXPECT_EQ(form.LabelVerzio->text(), QStringLiteral("Verziószám: 1.0.0.100"));
    EXPECT_EQ(form.LabelTelefonFelirat->text(), QStringLiteral("Ügyfélszolgálat:"));
    // An instance name of blanks counts as none: the server stands alone, without a backslash.
    // FormShow reads Futas again, so the same form can be reused.
    Futas.PeldanyNev = QStringLiteral("  ");
    form.FormShow();
    EXPECT_EQ(form.fcLabelCsatlakozasInfo->text(), QStringLiteral("SZERVER"));
}

// The box opened from the main window's link shows its version line whole, under the caption.
TEST_F(Nevjegy, VersionLineStandsUnderTheCaption)
{
    Futas.ProgramVerzio = QStringLiteral("1.0.0.100");
    // Registered before the click, since the checks have to run while the dialog is open.
    HaMegnyilik([](QDialog *d) {
        auto *form = qobject_cast<TNevjegyForm *>(d);
        ASSERT_TRUE(form);
        const QRect verzio = form->LabelVerzio->geometry();
        // geometry() is relative to the parent and rect() starts at 0,0, so these comparisons hold
        // for direct children of Fejlec.
        EXPECT_FALSE(verzio.intersects(form->Fejlec->Felirat->geometry()));
        EXPECT_FALSE(verzio.intersects(form->Fejlec->Kep->geometry()));
        EXPECT_TRUE(form->Fejlec->rect().contains(verzio));
        EXPECT_GE(verzio.width(), form->LabelVerzio->sizeHint().width());
    });
    m_mainForm->LabelNevjegy->clicked();
    // Without this check, a dialog that did not open would leave the callback's checks unrun and
    // the test green.
    EXPECT_FALSE(NemNyiltMeg());
}

TEST_F(Nevjegy, TheDataSourceIsStoredAsTheNextStartReadsIt)
{
    Futas.SzerverNev = QStringLiteral("SZERVER");
    Futas.PeldanyNev = QStringLiteral("KALVORENTA");
    const QString eredeti = adatforras();
    const QString kerdes = QStringLiteral("Biztos benne, hogy módosítani kívánja a kiszolgáló gép nevét?\r\n"
                                          "( Helytelen kiszolgáló gép megadása esetén a program nem fog elindulni! )");
    const QString ujrainditas = QStringLiteral("A beállítások életbelépéséhez indítsa újra a programot!\r\n\r\nAmennyiben helytelenül adta meg a "
                                               "kiszolgáló gép nevét és a program ezt követően nem indul el, úgy futtassa újra a program telepítőjét!");
    struct Eset {
        QString beirt;
        QString tarolt;   // empty: nothing stored
        QString uzenet;
    };
    // The first text differs from the current SZERVER\KALVORENTA only in letter case, so it counts
    // as unchanged. Two backslashes name no server and are refused like blanks. GEP2 has no
    // instance part and takes over the current one, giving GEP2\KALVORENTA.
    const QList<Eset> esetek{
        {QStringLiteral("szerver\\kalvorenta"), QString(), QString()},
        {QStringLiteral("  "), QString(), QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!")},
        {QStringLiteral("\\\\"), QString(), QStringLiteral("Kérem, adja meg a Kiszolgáló gép nevét vagy IP címét!")},
        {QStringLiteral("GEP2"), QStringLiteral("GEP2\\KALVORENTA"), ujrainditas},
        {QStringLiteral("GEP3\\\\"), QStringLiteral("GEP3\\KALVORENTA"), ujrainditas},
        {QStringLiteral("10.0.0.5\\MASIK"), QStringLiteral("10.0.0.5\\MASIK"), ujrainditas},
    };
    for (const Eset &e : esetek) {
        SCOPED_TRACE(e.beirt.toStdString());
        // Puts the starting value back, so that a round does not depend on what an earlier one
        // stored.
        RegIras(false, QString(), Kulcs::Adatforras, eredeti);
        m_messages->clear();
        TNevjegyForm form;
        modositas(form, e.beirt);
        // The question is expected in every round, as it is asked before the text is typed.
        QStringList vart{kerdes};
        if (!e.uzenet.isEmpty())
            vart << e.uzenet;
        EXPECT_EQ(m_messages->texts(), vart);
        EXPECT_EQ(adatforras(), e.tarolt.isEmpty() ? eredeti : e.tarolt);
        EXPECT_EQ(EgyPeldany<TMainForm>()->ProgramLeallitva(), !e.tarolt.isEmpty());
        // A refused text keeps the edit open; the unchanged one closes it.
        EXPECT_EQ(form.EditAdatforras->isHidden(), e.uzenet.isEmpty() || !e.tarolt.isEmpty());
        if (!e.tarolt.isEmpty()) {
            EXPECT_EQ(form.fcLabelCsatlakozasInfo->text(), e.tarolt);
            break;
        }
    }
}

TEST_F(Nevjegy, OnlyTheAdministratorChangesItAndAFailedWriteIsTold)
{
    const QString eredeti = adatforras();
    // This user is turned away although recorded with the text Rendszergazda; user 1 gets past the
    // same check further down.
    bejelentkezes(felhasznaloRogzites(QStringLiteral("rendszergazda2"), QStringLiteral("Rendszergazda")));
    TNevjegyForm form;
    form.fcLabelCsatlakozasInfo->clicked();
    form.Parancssor = QStringList{QStringLiteral("-RESET"), QStringLiteral("-sGEP\\X")};
    bejelentkezes(1);
    form.fcLabelCsatlakozasInfo->clicked();
    // Just these two texts: neither click got as far as the question.
    EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("A kiszolgáló gép megváltoztatása csak Rendszergazda jogosultsággal lehetséges!"),
                                                QStringLiteral("Ezen a számítógépen a csatlakozási adatok ikonos paraméterezésként vannak megadva, "
                                                               "így a kiszolgáló gép nevét az ikon tulajdonságainál tudja szerkeszteni!")}));
    EXPECT_TRUE(form.EditAdatforras->isHidden());

    // An installation store that cannot be written: said, and nothing changes.
    form.Parancssor.clear();
    m_messages->clear();
    // An ordinary file takes the place of the base folder. Nothing can be created beneath a file,
    // so the write fails whatever rights the test runs with.
    QFile blokkolo(m_settings->filePath(QStringLiteral("blokkolo")));
    ASSERT_TRUE(blokkolo.open(QIODevice::WriteOnly));
    blokkolo.close();
    settings::setBaseFolder(blokkolo.fileName());
    modositas(form, QStringLiteral("UJGEP"));
    // Restored before the checks, because adatforras has to read the real store again.
    settings::setBaseFolder(m_settings->path());
    EXPECT_EQ(m_messages->texts().last(), QStringLiteral("A kiszolgáló gép nevének elmentése nem sikerült!\r\n"
                                                         "Futtassa újra a programot vagy a telepítőt Rendszergazdai jogosultságokkal!"));
    EXPECT_FALSE(form.EditAdatforras->isHidden());
    EXPECT_EQ(adatforras(), eredeti);
    EXPECT_FALSE(EgyPeldany<TMainForm>()->ProgramLeallitva());
}
