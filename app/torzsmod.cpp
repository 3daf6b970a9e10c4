/*
 * Describes the master lists as data and runs the one dialog that edits a row of any of them. The
 * caller sets TorzsFelirat, TorzsTabla and SzerkesztettID before showing it; FormShow then picks
 * the list by its caption, shows the panel of its table and binds the edits by their object names.
 * Loading, duplicate tests and saving work on those bound edits, so a column is tied to its edit
 * by name alone. MentesActExecute leads through Adatmentes to the checks of EllenorzesOK, then to
 * RekordMentes, and last to this computer's own warehouse setting. An id of 0 stands for a new
 * entry throughout.
 */
#include "core/bizonylattipusok.h"
#include "app/torzsmod.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "core/futasiallapot.h"
#include "core/widgets/ablakfejlec.h"
#include "core/widgets/memoszerkeszt.h"
#include "core/widgets/osszegmezo.h"
#include "platform/db/query.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// --- The lists -----------------------------------------------------------------------------------

namespace {

// The value of a set flag (ALAPERTELMEZETT, TOROLT).
const QString Jelolt = QStringLiteral("T");

// Builds the descriptors in a fixed order: warehouse, VAT key, two group lists, three comment
// templates, postcodes. Members not named in an initializer keep their defaults, which is how a
// list goes without a feature.
QList<TorzsLista> ListakLetrehozasa()
{
    const TorzsLista raktar{
        .felirat = QStringLiteral("Raktár"),
        .lekerdezes = QStringLiteral("RaktarQ"),
        .rendezesMezo = QStringLiteral("MEGNEVEZES"),
        .rendezesIrany = QStringLiteral("ASC"),
        .oszlopok = {{QStringLiteral("MEGNEVEZES"), QStringLiteral("Raktár neve"), 75}},
        .jogElotag = QStringLiteral("RAKTAR"),
        .sugoTema = QStringLiteral("torzsadat_raktar.htm"),
        .nevMezok = {{QStringLiteral("Megnevezes"), QStringLiteral("Kérem, adja meg a raktár nevét!"),
                      QStringLiteral("Ilyen nevű raktár már szerepel a nyilvántartásban!")}},
        .rejtheto = true,
        .aktivMarad = true,
        .raktarak = true,
        .hivatkozoTablak = QStringLiteral("biztetel,leltar"),
        .hivatkozoMezo = QStringLiteral("raktarid"),
        .kapcsoltTabla = QStringLiteral("polchely"),
        .kapcsoltMezo = QStringLiteral("raktarid"),
    };
    // Sorted by rate, highest first. Both the long and the short name carry a duplicate message,
    // so each must be unique by itself.
    const TorzsLista afakulcs{
        .felirat = QStringLiteral("ÁFA kulcs"),
        .lekerdezes = QStringLiteral("AfakulcsQ"),
        .rendezesMezo = QStringLiteral("KULCS"),
        .rendezesIrany = QStringLiteral("DESC"),
        .oszlopok = {{QStringLiteral("HOSSZUNEV"), QStringLiteral("Megnevezés"), 56},
                     {.mezo = QStringLiteral("ROVIDNEV"), .felirat = QStringLiteral("Rövidítés"), .szelesseg = 10, .kozepre = true},
                     {QStringLiteral("KULCS"), QStringLiteral("Kulcs"), 8, true, 2, QStringLiteral("%")}},
        .jogElotag = QStringLiteral("AFAKULCS"),
        .sugoTema = QStringLiteral("torzsadat_afakulcs.htm"),
        .nevMezok = {{QStringLiteral("HOSSZUNEV"), QStringLiteral("Kérem, adja meg az ÁFA kulcs nevét!"),
                      QStringLiteral("Ilyen nevű ÁFA kulcs már szerepel a nyilvántartásban!")},
                     {QStringLiteral("ROVIDNEV"), QStringLiteral("Kérem, adja meg az ÁFA kulcs rövidített nevét!"),
                      QStringLiteral("Ilyen nevű rövidítés már szerepel a nyilvántartásban!")}},
        .rejtheto = true,
        .aktivMarad = true,
        .hivatkozoTablak = QStringLiteral("termek,biztetel"),
        .hivatkozoMezo = QStringLiteral("afakod"),
    };
    // A pattern, not yet a list: caption, kind, right prefix and referring table are filled in by
    // the loop below. aktivMarad stays unset, so every group may be made inactive.
    TorzsLista csoport{
        .lekerdezes = QStringLiteral("CsoportokQ"),
        .rendezesMezo = QStringLiteral("MEGNEVEZES"),
        .rendezesIrany = QStringLiteral("ASC"),
        .oszlopok = {{QStringLiteral("MEGNEVEZES"), QStringLiteral("Csoport megnevezése"), 75}},
        .sugoTema = QStringLiteral("torzsadat_csoportok.htm"),
        .nevMezok = {{QStringLiteral("Megnevezes"), QStringLiteral("Kérem, adja meg a csoport nevét!"),
                      QStringLiteral("Ilyen nevű csoport megnevezés már szerepel a nyilvántartásban!")}},
        .rejtheto = true,
        .hivatkozoMezo = QStringLiteral("csoport1"),
    };
    // Also a pattern, completed once per document kind below. It is not rejtheto, and its panel
    // accordingly has no inactive box.
    TorzsLista sablon{
        .szulo = QStringLiteral("Megjegyzés sablonok"),
        .lekerdezes = QStringLiteral("MegjegysablonQ"),
        .rendezesMezo = QStringLiteral("MEGNEVEZES"),
        .rendezesIrany = QStringLiteral("ASC"),
        .oszlopok = {{QStringLiteral("MEGNEVEZES"), QStringLiteral("Sablon neve"), 75}},
        .jogElotag = QStringLiteral("MEGJEGYSABLON"),
        .sugoTema = QStringLiteral("torzsadat_megjegyzessablon.htm"),
        .nevMezok = {{QStringLiteral("Megnevezes"), QStringLiteral("Kérem, adja meg a sablon nevét!"),
                      QStringLiteral("Ilyen nevű sablon megnevezés már szerepel a nyilvántartásban!")}},
    };
    // The empty duplicate messages switch the duplicate test off in EllenorzesOK: a town may have
    // several postcodes, and several towns may share one.
    const TorzsLista irsz{
        .felirat = QStringLiteral("Irányítószám"),
        .lekerdezes = QStringLiteral("IrszQ"),
        .rendezesMezo = QStringLiteral("VAROS"),
        .rendezesIrany = QStringLiteral("ASC"),
        .oszlopok = {{QStringLiteral("VAROS"), QStringLiteral("Város"), 69}, {.mezo = QStringLiteral("IRSZ"), .felirat = QStringLiteral("Irsz."), .szelesseg = 6, .kozepre = true}},
        .jogElotag = QStringLiteral("IRSZ"),
        .sugoTema = QStringLiteral("torzsadat_iranyitoszamok.htm"),
        .nevMezok = {{QStringLiteral("Varos"), QStringLiteral("Kérem, adja meg a város nevét!"), QString()},
                     {QStringLiteral("Irsz"), QStringLiteral("Kérem, adja meg az irányítószámot!"), QString()}},
    };

    QList<TorzsLista> listak{raktar, afakulcs};
    // The two group lists share one table; the kind tells them apart, and so do their rights and
    // the table that uses a group.
    const struct {
        const char *felirat, *tipus, *jogElotag, *hivatkozoTabla;
    } csoportok[] = {{"Partnercsoport", "P", "PARTNERCSOP1", "ugyfel"}, {"Termékcsoport", "T", "TERMEKCSOP1", "termek"}};
    // The same object is overwritten and a copy appended at each pass. A member that differs
    // between the kinds must be set in every pass, or the second list inherits the value of the
    // first.
    for (const auto &c : csoportok) {
        csoport.felirat = QString::fromUtf8(c.felirat);
        csoport.tipus = QString::fromLatin1(c.tipus);
        csoport.jogElotag = QString::fromLatin1(c.jogElotag);
        csoport.hivatkozoTablak = QString::fromLatin1(c.hivatkozoTabla);
        listak << csoport;
    }
    for (const BizonylatTipus *tipus : {&Bizonylat::Bevetelezes, &Bizonylat::Kiadas, &Bizonylat::Atadas}) {
        // The caption doubles as the key of TorzsListaFeliratbol, so it has to differ from that of
        // every other list.
        sablon.felirat = tipus->nev + QStringLiteral(" sablon");
        sablon.tipus = tipus->tipus;
        listak << sablon;
    }
    listak << irsz;
    return listak;
}

// A component of the form by its name in any letter case; nullptr when it has none of that class.
template <class T>
T *Komponens(const QObject *form, const QString &nev)
{
    // The index counts within findChildren<QObject *>(), so the lookup must use that very call; a
    // filtered list would give another object. Ignoring letter case matters: table "Irsz" has to
    // find "IRSZPanel".
    const int index = KomponensIndex(form, nev);
    return index < 0 ? nullptr : qobject_cast<T *>(form->findChildren<QObject *>().at(index));
}

// A cleared box gives a null of string type, not an empty string: the queries on these flags test
// "is null" and "is not null", and an empty string could count as set.
QVariant Jelzo(const QCheckBox *doboz)
{
    return doboz->isChecked() ? QVariant(Jelolt) : QVariant(QMetaType::fromType<QString>());
}

} // namespace

QString TorzsLista::tabla() const
{
    // Drops the last character of the query's name: "RaktarQ" gives "Raktar". Each lekerdezes must
    // therefore end in exactly one extra letter.
    return lekerdezes.chopped(1);
}

// Gives for instance tipus='P', or an empty string for a list without kinds; callers test for that
// before adding " and ", else the SQL would end in a bare "and". The kind goes in as it is, so it
// must hold no quote.
QString TorzsLista::tipusFeltetel() const
{
    return tipus.isEmpty() ? QString() : QStringLiteral("tipus='%1'").arg(tipus);
}

QString TorzsLista::jog(const QString &muvelet) const
{
    return jogElotag + muvelet;
}

// Built at the first call and kept until the program ends, never changed after. The pointers
// TorzsListaFeliratbol gives out point into this list and stay valid for that reason.
const QList<TorzsLista> &TorzsListak()
{
    static const QList<TorzsLista> listak = ListakLetrehozasa();
    return listak;
}

// The match is exact, letter case included, and an unknown caption gives nullptr. FormShow uses
// the result at once, so TorzsFelirat must be one of the captions built above.
const TorzsLista *TorzsListaFeliratbol(const QString &felirat)
{
    for (const TorzsLista &lista : TorzsListak())
        if (lista.felirat == felirat)
            return &lista;
    return nullptr;
}

// --- The dialog ----------------------------------------------------------------------------------

TTorzsModForm::TTorzsModForm(QWidget *parent)
    : RekordSzerkeszto(QString(),
                       {QStringLiteral("Ezt a tételt egy másik felhasználó kitörölte, így a mentés nem lehetséges!"),
                        QStringLiteral("A tétel adatait egy másik felhasználó módosította, így a mentés nem lehetséges!"),
                        QStringLiteral("Az adatok mentése során hiba lépett fel, így az adatok nem lettek elmentve!")},
                       QStringLiteral("&Mentés"), QStringLiteral("torzsadatok.htm"), parent)
{
    setObjectName(QStringLiteral("TorzsModForm"));
    setMinimumWidth(420);
    PanelekLetrehozasa();
}

namespace {

// A list's panel stands hidden until FormShow shows the one edited: the dialog is measured with
// that panel alone, not with all five before it shows.
QWidget *Panel(QWidget *form, QVBoxLayout *tartalom, const QString &nev)
{
    auto *panel = new QWidget(form);
    // The name must be the table's name plus "Panel", in any letter case: DatafieldOn finds the
    // panel by it.
    panel->setObjectName(nev);
    panel->hide();
    tartalom->addWidget(panel);
    return panel;
}

// The object name binds the edit to its column: "DB", the table, then the column, as in
// DBRaktarMegnevezes. The edit must also be a direct child of the panel, because DatafieldOn looks
// no deeper.
QLineEdit *Edit(QWidget *panel, const QString &nev)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(nev);
    return edit;
}

// The "CB" prefix keeps the boxes out of the bound edits. The default and inactive boxes are found
// by their full names instead.
QCheckBox *Doboz(QWidget *panel, const QString &nev, const QString &felirat)
{
    auto *doboz = new QCheckBox(felirat, panel);
    doboz->setObjectName(nev);
    return doboz;
}

QTextEdit *RichEdit(QWidget *panel, const QString &nev)
{
    auto *edit = new QTextEdit(panel);
    edit->setObjectName(nev);
    edit->setAcceptRichText(true);
    return edit;
}

// The name fields above the boxes.
QVBoxLayout *PanelElrendezes(QWidget *panel, QFormLayout *mezok, const QList<QWidget *> &dobozok)
{
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(mezok);
    for (QWidget *doboz : dobozok)
        layout->addWidget(doboz);
    return layout;
}

// Shared by the panels, and also the text AktGepRaktarMegjelenites puts back on the warehouse box
// on the server computer.
const QString AlapFelirat = QStringLiteral("Alapértelmezett felajánlásnak kijelöl");
const QString InaktivFelirat = QStringLiteral("Inaktív (rejtett) állapot");

} // namespace

// Builds all five panels once; each showing of the dialog then uses one. Renaming a widget here
// silently cuts it off from loading and saving, since no other link to the column exists.
void TTorzsModForm::PanelekLetrehozasa()
{
    auto *tartalom = new QVBoxLayout;

    RaktarPanel = Panel(this, tartalom, QStringLiteral("RaktarPanel"));
    DBRaktarMegnevezes = Edit(RaktarPanel, QStringLiteral("DBRaktarMegnevezes"));
    CBRaktarAlapertelmezett = Doboz(RaktarPanel, QStringLiteral("CBRaktarAlapertelmezett"), AlapFelirat);
    // Its name does not fit the "CB" + table pattern on purpose of use: the choice belongs to the
    // computer, not to the row, so it is loaded and saved apart from the record.
    CBAktGepRaktar = Doboz(RaktarPanel, QStringLiteral("CBAktGepRaktar"), QStringLiteral("Alapértelmezett felajánlás erre a gépre vonatkozóan"));
    CBRaktarTorolt = Doboz(RaktarPanel, QStringLiteral("CBRaktarTorolt"), InaktivFelirat);
    auto *raktar = new QFormLayout;
    raktar->addRow(QStringLiteral("Raktár neve:"), DBRaktarMegnevezes);
    // A hidden box takes no room: the hidden-row box moves up into the per-machine box's place.
    PanelElrendezes(RaktarPanel, raktar, {CBRaktarAlapertelmezett, CBAktGepRaktar, CBRaktarTorolt});

    AfakulcsPanel = Panel(this, tartalom, QStringLiteral("AfakulcsPanel"));
    DBAfakulcsHOSSZUNEV = Edit(AfakulcsPanel, QStringLiteral("DBAfakulcsHOSSZUNEV"));
    DBAfakulcsROVIDNEV = Edit(AfakulcsPanel, QStringLiteral("DBAfakulcsROVIDNEV"));
    AfakulcsSzazalek = new OsszegMezo(AfakulcsPanel);
    // Without the "DB" prefix the rate is not bound as text. RekordBetoltes and Mezok handle it
    // separately, as a number.
    AfakulcsSzazalek->setObjectName(QStringLiteral("AfakulcsSzazalek"));
    AfakulcsSzazalek->setTizedes(2);
    AfakulcsSzazalek->setHossz(6);
    AfakulcsSzazalek->setUtotag(QStringLiteral(" %"));
    // Brings the rate into 0 to 100 once the field is left: 120 becomes 100. EllenorzesOK relies
    // on this having run before it reads the rate.
    connect(AfakulcsSzazalek, &QLineEdit::editingFinished, this,
            [this] { AfakulcsSzazalek->setErtek(qBound(0.0, AfakulcsSzazalek->ertek(), 100.0)); });
    CBAfakulcsAlapertelmezett = Doboz(AfakulcsPanel, QStringLiteral("CBAfakulcsAlapertelmezett"), AlapFelirat);
    CBAfakulcsTorolt = Doboz(AfakulcsPanel, QStringLiteral("CBAfakulcsTorolt"), InaktivFelirat);
    auto *afakulcs = new QFormLayout;
    afakulcs->addRow(QStringLiteral("ÁFA kulcs neve:"), DBAfakulcsHOSSZUNEV);
    afakulcs->addRow(QStringLiteral("Rövidített név:"), DBAfakulcsROVIDNEV);
    afakulcs->addRow(QStringLiteral("ÁFA kulcs:"), AfakulcsSzazalek);
    PanelElrendezes(AfakulcsPanel, afakulcs, {CBAfakulcsAlapertelmezett, CBAfakulcsTorolt});

    CsoportokPanel = Panel(this, tartalom, QStringLiteral("CsoportokPanel"));
    DBCsoportokMegnevezes = Edit(CsoportokPanel, QStringLiteral("DBCsoportokMegnevezes"));
    CBCsoportokAlapertelmezett = Doboz(CsoportokPanel, QStringLiteral("CBCsoportokAlapertelmezett"), AlapFelirat);
    CBCsoportokTorolt = Doboz(CsoportokPanel, QStringLiteral("CBCsoportokTorolt"), InaktivFelirat);
    auto *csoport = new QFormLayout;
    csoport->addRow(QStringLiteral("Csoport neve:"), DBCsoportokMegnevezes);
    PanelElrendezes(CsoportokPanel, csoport, {CBCsoportokAlapertelmezett, CBCsoportokTorolt});

    MegjegySablonPanel = Panel(this, tartalom, QStringLiteral("MegjegySablonPanel"));
    DBMegjegySablonMegnevezes = Edit(MegjegySablonPanel, QStringLiteral("DBMegjegySablonMegnevezes"));
    DBMegjegySablonFelsosablon = RichEdit(MegjegySablonPanel, QStringLiteral("DBMegjegySablonFelsosablon"));
    DBMegjegySablonAlsosablon = RichEdit(MegjegySablonPanel, QStringLiteral("DBMegjegySablonAlsosablon"));
    CBMegjegySablonAlapertelmezett = Doboz(MegjegySablonPanel, QStringLiteral("CBMegjegySablonAlapertelmezett"), AlapFelirat);
    auto *sablon = new QFormLayout;
    sablon->addRow(QStringLiteral("Sablon neve:"), DBMegjegySablonMegnevezes);
    auto *felul = new QLabel(QStringLiteral("Megjegyzés a bizonylathoz &felül (formázás dupla kattintással!)"), MegjegySablonPanel);
    auto *alul = new QLabel(QStringLiteral("Megjegyzés a bizonylathoz &alul (formázás dupla kattintással!)"), MegjegySablonPanel);
    felul->setBuddy(DBMegjegySablonFelsosablon);
    alul->setBuddy(DBMegjegySablonAlsosablon);
    // The order of this list is the order on screen, so each label must stand right before its
    // editor.
    PanelElrendezes(MegjegySablonPanel, sablon,
                    {felul, DBMegjegySablonFelsosablon, alul, DBMegjegySablonAlsosablon, CBMegjegySablonAlapertelmezett});
    for (QTextEdit *edit : {DBMegjegySablonFelsosablon, DBMegjegySablonAlsosablon})
        DuplaKattintasraSzerkesztes(edit, MegseBtn);

    IRSZPanel = Panel(this, tartalom, QStringLiteral("IRSZPanel"));
    DBIrszVaros = Edit(IRSZPanel, QStringLiteral("DBIrszVaros"));
    DBIrszIrsz = Edit(IRSZPanel, QStringLiteral("DBIrszIrsz"));
    auto *irsz = new QFormLayout;
    irsz->addRow(QStringLiteral("Város neve:"), DBIrszVaros);
    irsz->addRow(QStringLiteral("Irányítószám:"), DBIrszIrsz);
    // No boxes here: m_alapertelmezett and m_torolt become nullptr for postcodes, and code using
    // them has to allow for that.
    PanelElrendezes(IRSZPanel, irsz, {});

    Elrendezes(tartalom);
}

// Returns the dialog to a state with nothing bound. DatafieldOn only appends to m_kotottMezok, so
// without the clearing a second showing would also load and save the edits of the former list.
void TTorzsModForm::PanelekOff()
{
    for (QWidget *panel : {RaktarPanel, AfakulcsPanel, CsoportokPanel, MegjegySablonPanel, IRSZPanel})
        panel->hide();
    m_kotottMezok.clear();
}

// The edits of the shown panel named "DB" + table + column, each limited to its column's width.
void TTorzsModForm::DatafieldOn()
{
    // TorzsTabla must name a table that has a panel; the result is used without a test.
    m_panel = Komponens<QWidget>(this, TorzsTabla + QStringLiteral("Panel"));
    m_panel->show();
    const QString elotag = QStringLiteral("DB") + TorzsTabla;
    // Direct children only, which leaves out the inner widgets of the text editors. They come in
    // order of creation, so the first bound edit is the one created first, and FormShow gives it
    // the focus.
    for (QWidget *mezo : m_panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (mezo->objectName().startsWith(elotag, Qt::CaseInsensitive)) {
            m_kotottMezok << mezo;
            // The column is what follows the prefix: "DBRaktarMegnevezes" less "DBRaktar" is
            // "Megnevezes". At least 1 is allowed, so a width of 0 does not leave a field that
            // takes no typing. The rich text editors have no limit.
            if (auto *edit = qobject_cast<QLineEdit *>(mezo))
                edit->setMaxLength(qMax(1, OszlopHossz(Kapcsolat(), TorzsTabla, mezo->objectName().mid(elotag.size()))));
        }
    // Either may be nullptr: templates have no inactive box, postcodes have neither. Both are
    // looked up anew at each showing, so none is left over from another list.
    m_alapertelmezett = Komponens<QCheckBox>(this, QStringLiteral("CB%1Alapertelmezett").arg(TorzsTabla));
    m_torolt = Komponens<QCheckBox>(this, QStringLiteral("CB%1Torolt").arg(TorzsTabla));
}

// The order counts: the descriptor first, then the old bindings off and the new ones on, then the
// data, which is loaded through those bindings. Size and place come last, when the visible widgets
// are settled.
void TTorzsModForm::FormShow()
{
    m_lista = TorzsListaFeliratbol(TorzsFelirat);
    setTabla(TorzsTabla);
    setSugoTema(m_lista->sugoTema);
    Fejlec->SzinekBeallitasa(this, SzerkesztettID == 0 ? QStringLiteral("BigTorzsUj") : QStringLiteral("BigTorzsModosit"));
    PanelekOff();
    DatafieldOn();
    // Cleared so that the id saved in an earlier showing does not remain after a cancelled one.
    MentettID = 0;
    if (m_panel == MegjegySablonPanel) {
        const QFont betu(BetuCsalad(BeallitasOlvas(Beall::BizonylatFontName)));
        DBMegjegySablonFelsosablon->setFont(betu);
        DBMegjegySablonAlsosablon->setFont(betu);
    }
    if (m_panel == RaktarPanel)
        AktGepRaktarMegjelenites();
    if (SzerkesztettID != 0) {
        setWindowTitle(TorzsFelirat + QStringLiteral(" módosítása"));
        const QSqlRecord rekord = SzerkesztettSor();
        // The row was deleted between the listing and the opening. The closing waits for a timer
        // so that it runs after this handler has returned, not in the middle of the showing.
        if (rekord.isEmpty()) {
            Figyelmeztetes(QStringLiteral("Ezt a tételt egy másik felhasználó törölte a rendszerből!"), QStringLiteral("Figyelmeztetés"));
            QTimer::singleShot(1, this, &QDialog::reject);   // AzonnaliBezaras
            return;
        }
        RekordBetoltes(rekord);
    } else {
        setWindowTitle(QStringLiteral("Új ") + TorzsFelirat + QStringLiteral(" rögzítése"));
        RekordBetoltes(QSqlRecord());
    }
    Fejlec->setFelirat(windowTitle());
    if (!m_kotottMezok.isEmpty())
        m_kotottMezok.first()->setFocus();
    // The size must be final before centring, as the middle depends on it; the size itself depends
    // on which panel and boxes are shown.
    adjustSize();
    AblakKozepre(this, parentWidget());
    AblakPozicioBetoltes(this);
}

// Off the server computer the user may mark a warehouse as the one offered first on this computer;
// the company's default is then the "central" one.
void TTorzsModForm::AktGepRaktarMegjelenites()
{
    const bool lathato = !SzerverGepen(Futas.SzerverNev);
    CBAktGepRaktar->setVisible(lathato);
    // Set in both cases, not just when the box is visible, because the same dialog may be shown
    // again.
    CBRaktarAlapertelmezett->setText(lathato ? QStringLiteral("Alapértelmezett felajánlás központi beállítás szerint") : AlapFelirat);
    m_aktGepRaktarID = lathato ? AktGepRaktarID() : 0;
    // The test for 0 is needed: with no default warehouse set the stored id is 0, the same as the
    // id of a new entry, and the box would come up ticked.
    CBAktGepRaktar->setChecked(lathato && SzerkesztettID != 0 && m_aktGepRaktarID == SzerkesztettID);
}

// An empty record: a new entry.
void TTorzsModForm::RekordBetoltes(const QSqlRecord &rekord)
{
    const QString elotag = QStringLiteral("DB") + TorzsTabla;
    // An empty record gives an invalid value for any column, which turns into an empty text, a
    // cleared box or a rate of 0. A new entry thus also wipes what an earlier showing left in the
    // fields.
    for (QWidget *mezo : std::as_const(m_kotottMezok)) {
        const QString ertek = rekord.value(mezo->objectName().mid(elotag.size())).toString();
        if (auto *edit = qobject_cast<QLineEdit *>(mezo))
            edit->setText(ertek);
        else if (auto *rich = qobject_cast<QTextEdit *>(mezo))
            RichTextBetoltes(rich->document(), ertek);
    }
    if (m_alapertelmezett)
        m_alapertelmezett->setChecked(rekord.value(QStringLiteral("alapertelmezett")).toString() == Jelolt);
    if (m_torolt)
        m_torolt->setChecked(rekord.value(QStringLiteral("torolt")).toString() == Jelolt);
    if (m_panel == AfakulcsPanel) {
        // The values as loaded are kept for AfakulcsHivatkozasOK, which tells by them whether a
        // used key was changed.
        m_betoltottRovidnev = rekord.value(QStringLiteral("rovidnev")).toString();
        m_betoltottHosszunev = rekord.value(QStringLiteral("hosszunev")).toString();
        m_betoltottKulcs = rekord.value(QStringLiteral("kulcs")).toDouble();
        AfakulcsSzazalek->setErtek(m_betoltottKulcs);
    }
}

// The descriptor's column may differ in letter case from the widget's name. Callers use the result
// without a test, so every nevMezok column needs a QLineEdit on its panel.
QLineEdit *TTorzsModForm::NevEdit(const TorzsLista::NevMezo &mezo) const
{
    return Komponens<QLineEdit>(this, QStringLiteral("DB") + TorzsTabla + mezo.oszlop);
}

// Another row of the list (of the same kind) has the same value, in any letter case.
bool TTorzsModForm::Duplikalt(const TorzsLista::NevMezo &mezo) const
{
    // For row 7 of the partner groups this gives id<>7 and tipus='P' and megnevezes='...'. A row
    // does not clash with itself, and a new entry, with id 0, is compared with all. Inactive rows
    // count too, as torolt is not tested.
    QString feltetel = QStringLiteral("id<>%1").arg(SzerkesztettID);
    if (!m_lista->tipus.isEmpty())
        feltetel += QStringLiteral(" and ") + m_lista->tipusFeltetel();
    feltetel += QStringLiteral(" and %1='%2'").arg(mezo.oszlop.toLower(), SQLSzoveg(NevEdit(mezo)->text(), false));
    return RekordSzam(Kapcsolat(), QStringLiteral("id"), TorzsTabla, feltetel) > 0;
}

// Stops at the first failure. The texts are tidied before anything is tested, so the checks see
// what will be saved; empty names are caught before the database is asked for duplicates.
bool TTorzsModForm::EllenorzesOK()
{
    // Takes the focus from the field being edited, which fires its editingFinished: a rate just
    // typed is brought into range even when saving starts from the keyboard.
    OKBtn->setFocus();
    // Line breaks are replaced and the ends trimmed, so a name made only of spaces becomes empty
    // and fails the next test.
    for (const TorzsLista::NevMezo &mezo : m_lista->nevMezok)
        NevEdit(mezo)->setText(SortoresekCsereje(NevEdit(mezo)->text()).trimmed());
    for (const TorzsLista::NevMezo &mezo : m_lista->nevMezok)
        if (NevEdit(mezo)->text().isEmpty())
            return Hiba(mezo.uresUzenet, NevEdit(mezo));
    if (m_panel == AfakulcsPanel && !ForditottAdozasOK())
        return false;
    const QString inaktivAlap = QStringLiteral("Alapértelmezettnek kijelölt tétel nem lehet inaktív!");
    // isHidden tells whether the box itself was hidden, as on the server computer; there its tick
    // has no meaning. The company-wide default is tested against the inactive box further down.
    if (m_panel == RaktarPanel && !CBAktGepRaktar->isHidden() && CBAktGepRaktar->isChecked() && CBRaktarTorolt->isChecked())
        return Hiba(inaktivAlap, nullptr);
    for (const TorzsLista::NevMezo &mezo : m_lista->nevMezok)
        if (!mezo.duplikaltUzenet.isEmpty() && Duplikalt(mezo))
            return Hiba(mezo.duplikaltUzenet, NevEdit(mezo));
    if (m_panel == AfakulcsPanel && !AfakulcsHivatkozasOK())
        return false;
    if (m_alapertelmezett && m_torolt && m_alapertelmezett->isChecked() && m_torolt->isChecked())
        return Hiba(inaktivAlap, nullptr);
    return AktivMaradOK();
}

// "FAD" is the short name of the reverse-charge key: another long name asks first, and its rate is 0.
bool TTorzsModForm::ForditottAdozasOK()
{
    // Any letter case counts, so "fad" is treated as reserved too. Other short names pass at once.
    if (DBAfakulcsROVIDNEV->text().toUpper() != QLatin1String("FAD"))
        return true;
    if (DBAfakulcsHOSSZUNEV->text().toUpper() != QStringLiteral("FORDÍTOTT ÁFA")) {
        // The focus goes to the short name before the question, so after a "no" the user stands in
        // the field to change.
        DBAfakulcsROVIDNEV->setFocus();
        if (Kerdes(QStringLiteral("Figyelem ez a rövidítés a fordított adózáshoz van fenntartva!\r\n"
                                  "Biztosan a fordított adózása hatálya alá eső kulcsot akar rögzíteni?"),
                   QStringLiteral("Figyelem"))
            != QMessageBox::Yes)
            return false;
    }
    if (AfakulcsSzazalek->ertek() != 0)
        return Hiba(QStringLiteral("Fordított adózás hatálya alá eső ÁFA kulcs értéke csak 0% lehet!"), AfakulcsSzazalek);
    return true;
}

// Document lines keep the key's name and rate: a used key keeps them.
bool TTorzsModForm::AfakulcsHivatkozasOK()
{
    // A new key cannot be referred to yet.
    if (SzerkesztettID == 0)
        return true;
    const QSqlDatabase conn = Kapcsolat();
    // The comparison is exact: a change of letter case alone counts as renaming. The references
    // are searched only after a change. Only document lines hold the name fast; a key used just by
    // products may be renamed, though its rate may not be changed.
    if ((DBAfakulcsROVIDNEV->text() != m_betoltottRovidnev || DBAfakulcsHOSSZUNEV->text() != m_betoltottHosszunev)
        && HivatkozasVan(conn, QStringLiteral("biztetel"), QStringLiteral("afakod"), SzerkesztettID))
        return Hiba(QStringLiteral("A megnevezés nem módosítható, mert a rendszerben hivatkozás történik rá!"), nullptr);
    // The field holds two decimals, so the loaded rate is rounded alike before comparing. A stored
    // 18.666 shows as 18.67 and would otherwise look changed without any edit.
    if (AfakulcsSzazalek->ertek() != Kerekites(2, m_betoltottKulcs)
        && HivatkozasVan(conn, QStringLiteral("termek,biztetel"), QStringLiteral("afakod"), SzerkesztettID))
        return Hiba(QStringLiteral("Az ÁFA kulcs százaléka nem módosítható, mert a rendszerben hivatkozás történik rá!"), AfakulcsSzazalek);
    return true;
}

bool TTorzsModForm::AktivMaradOK()
{
    // A new entry takes no active row away, so it passes. A list with aktivMarad must have an
    // inactive box, as m_torolt is used here without a test for nullptr.
    if (SzerkesztettID == 0 || !m_lista->aktivMarad || !m_torolt->isChecked())
        return true;
    // Counts the other active rows; one is enough to let this one go.
    if (RekordSzam(Kapcsolat(), QStringLiteral("id"), TorzsTabla, QStringLiteral("torolt is null and id<>%1").arg(SzerkesztettID)) >= 1)
        return true;
    return Hiba(QStringLiteral("Ez a tétel nem inaktíválható, mert legalább 1 aktív tételnek kell szerepelnie ebben a törzsben!"), nullptr);
}

QSqlDatabase TTorzsModForm::Kapcsolat() const
{
    return DataModule1->MainConnection();
}

// The mirror of RekordBetoltes: the same bound edits, with the column taken from the name and put
// in lower case, then the values that are not bound edits.
QList<MezoErtek> TTorzsModForm::Mezok()
{
    QList<MezoErtek> mezok;
    const QString elotag = QStringLiteral("DB") + TorzsTabla;
    for (QWidget *mezo : std::as_const(m_kotottMezok)) {
        const QString oszlop = mezo->objectName().mid(elotag.size()).toLower();
        if (auto *edit = qobject_cast<QLineEdit *>(mezo))
            mezok.append({oszlop, edit->text()});
        else if (auto *rich = qobject_cast<QTextEdit *>(mezo))
            mezok.append({oszlop, rich->document()->isEmpty() ? QString() : rich->toHtml()});
    }
    if (m_panel == AfakulcsPanel)
        mezok.append({QStringLiteral("kulcs"), AfakulcsSzazalek->ertek()});
    // The kind comes from the list, not from the user. Without it a new row would belong to none
    // of the lists that share the table.
    if (!m_lista->tipus.isEmpty())
        mezok.append({QStringLiteral("tipus"), m_lista->tipus});
    if (m_alapertelmezett)
        mezok.append({QStringLiteral("alapertelmezett"), Jelzo(m_alapertelmezett)});
    if (m_torolt)
        mezok.append({QStringLiteral("torolt"), Jelzo(m_torolt)});
    return mezok;
}

// The saved default is the only one of its list: the former default loses its flag and counts as
// changed, so that a dialog still open on it elsewhere cannot save the flag back.
bool TTorzsModForm::TovabbiMentes(int id)
{
    // Saving an unticked row leaves the others alone, so a list may end up with no default at all.
    if (!m_alapertelmezett || !m_alapertelmezett->isChecked())
        return true;
    // Only rows that carry the flag are touched; raising buildno on the rest would make dialogs
    // open on them count as out of date.
    QString sql = QStringLiteral("update %1 set alapertelmezett=null, buildno=buildno+1 where id<>? and alapertelmezett is not null").arg(TorzsTabla);
    // Without the kind, a new default partner group would take the flag from the default product
    // group in the same table.
    if (!m_lista->tipus.isEmpty())
        sql += QStringLiteral(" and ") + m_lista->tipusFeltetel();
    db::exec(Kapcsolat(), sql, {id});
    return true;
}

bool TTorzsModForm::Adatmentes()
{
    // Nothing is written unless the checks pass, and the computer's own setting waits for a
    // successful save, since it stores MentettID.
    if (!EllenorzesOK() || !RekordMentes())
        return false;
    if (m_panel == RaktarPanel)
        AktGepRaktarMentes();
    return true;
}

// On the server computer every save forgets this computer's own default warehouse.
void TTorzsModForm::AktGepRaktarMentes()
{
    // Ticked, the saved id becomes this computer's default. Unticked, the setting is cleared only
    // if it named this very row: with 4 stored, saving 7 leaves it, saving 4 writes 0.
    if (!CBAktGepRaktar->isHidden() && CBAktGepRaktar->isChecked())
        RegIras(true, Beall::AlapertelmezettRaktar.Szekcio(), AktGepRaktarKulcs(), QString::number(MentettID));
    else if (CBAktGepRaktar->isHidden() || AktGepRaktarID() == MentettID)
        RegIras(true, Beall::AlapertelmezettRaktar.Szekcio(), AktGepRaktarKulcs(), QStringLiteral("0"));
}

// After a failed check or save the dialog stays open with the entries in place.
void TTorzsModForm::MentesActExecute()
{
    if (Adatmentes())
        accept();
}
