/*
 * Opens a modal dialog over a note field's own text document, so the user's edits land in the
 * field's text at once and accepting has nothing to copy back. Toolbar buttons and the two boxes
 * each build a format holding one property, which Formazas merges into the text. In the other
 * direction, caret and format signals run EszkoztarFrissites, which reads the text and sets the
 * toolbar. The flag m_frissites keeps this second path from starting the first. On any result but
 * Accepted the text is loaded again from the HTML kept before the dialog opened.
 */
#include "core/widgets/memoszerkeszt.h"

#include "core/common.h"
#include "core/futasiallapot.h"
#include "core/widgets/parancsbillentyu.h"
#include "platform/ui/colordialogservice.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Owned by the edit it serves, so it goes when the edit goes. The widget that takes the focus is
// held as a bare pointer and must live as long as the edit.
class DuplaKattintasFigyelo : public QObject {
public:
    DuplaKattintasFigyelo(QTextEdit *edit, QWidget *fokusz)
        : QObject(edit), m_edit(edit), m_fokusz(fokusz)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Watches the edit's viewport, where mouse events arrive. Other events pass on untouched.
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        m_fokusz->setFocus();
        // Returns only when the dialog has closed, as it runs modally inside this event.
        MegjegyzesSzerkesztes(m_edit);
        // The double click stops here, so the edit does not also select the word under the mouse.
        return true;
    }

private:
    QTextEdit *m_edit;
    QWidget *m_fokusz;
};

} // namespace

TMemoSzerkesztForm::TMemoSzerkesztForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MemoSzerkesztForm"));
    setWindowTitle(QStringLiteral("Megjegyzés szerkesztése"));
    FeluletLetrehozasa();
    SzinekBeallitasa();
}

// Adds the command to the dialog itself as well, so its shortcut does not depend on the toolbar.
// The short buttonText is what the text-only toolbar shows, the full text is the tooltip.
QAction *TMemoSzerkesztForm::Parancs(const QString &text, const QString &buttonText, const QKeySequence &shortcut, bool checkable)
{
    auto *action = new QAction(text, this);
    action->setIconText(buttonText);
    action->setToolTip(text);
    action->setShortcut(shortcut);
    action->setCheckable(checkable);
    addAction(action);
    return action;
}

// The signals are connected after the boxes are filled, so filling them formats nothing. The key
// filter installed at the end covers the child widgets that exist by then: create new ones before
// that call.
void TMemoSzerkesztForm::FeluletLetrehozasa()
{
    ActBalraIgazit = Parancs(QStringLiteral("Balra igazít"), QStringLiteral("Bal"), QKeySequence(Qt::CTRL | Qt::Key_L), true);
    ActKozepreIgazit =
        Parancs(QStringLiteral("Középre igazít"), QStringLiteral("Közép"), QKeySequence(Qt::CTRL | Qt::Key_E), true);
    ActJobbraIgazit = Parancs(QStringLiteral("Jobbra igazít"), QStringLiteral("Jobb"), QKeySequence(Qt::CTRL | Qt::Key_R), true);
    ActBold = Parancs(QStringLiteral("Félkövér"), QStringLiteral("F"), QKeySequence(Qt::CTRL | Qt::Key_F), true);
    ActItalic = Parancs(QStringLiteral("Dőlt"), QStringLiteral("D"), QKeySequence(Qt::CTRL | Qt::Key_D), true);
    ActUnderline = Parancs(QStringLiteral("Aláhúzott"), QStringLiteral("A"), QKeySequence(Qt::CTRL | Qt::Key_A), true);
    ActStikeOut = Parancs(QStringLiteral("Áthúzott"), QStringLiteral("Á"), QKeySequence(), true);
    ActBetuSzin = Parancs(QStringLiteral("Betű színe"), QStringLiteral("Szín"), QKeySequence(), false);
    ActCut = Parancs(QStringLiteral("Kivágás"), QStringLiteral("Kivág"), QKeySequence(), false);
    ActCopy = Parancs(QStringLiteral("Másolás"), QStringLiteral("Másol"), QKeySequence(), false);
    ActPaste = Parancs(QStringLiteral("Beillesztés"), QStringLiteral("Beilleszt"), QKeySequence(), false);
    // An action group is exclusive by default, so checking one alignment unchecks the other two.
    auto *alignments = new QActionGroup(this);
    for (QAction *action : {ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit})
        alignments->addAction(action);

    BetumeretCombo = new QComboBox(this);
    BetumeretCombo->setToolTip(QStringLiteral("Betűméret"));
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        BetumeretCombo->addItem(QString::number(size));
    BetutipusCombo = new QFontComboBox(this);
    BetutipusCombo->setToolTip(QStringLiteral("Betűtípus"));

    auto *toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addActions({ActBalraIgazit, ActKozepreIgazit, ActJobbraIgazit});
    toolbar->addSeparator();
    toolbar->addActions({ActBold, ActItalic, ActUnderline, ActStikeOut, ActBetuSzin});
    toolbar->addSeparator();
    toolbar->addActions({ActCut, ActCopy, ActPaste});
    toolbar->addSeparator();
    toolbar->addWidget(BetumeretCombo);
    toolbar->addWidget(BetutipusCombo);
    // The style buttons show their own style.
    const std::pair<QAction *, void (QFont::*)(bool)> styles[] = {
        {ActBold, &QFont::setBold},
        {ActItalic, &QFont::setItalic},
        {ActUnderline, &QFont::setUnderline},
        {ActStikeOut, &QFont::setStrikeOut}};
    for (const auto &[action, setStyle] : styles) {
        // The toolbar creates this button when the action is added, so the loop has to follow
        // addActions.
        QWidget *button = toolbar->widgetForAction(action);
        QFont font = button->font();
        (font.*setStyle)(true);
        button->setFont(font);
    }

    DBRichEdit1 = new QTextEdit(this);
    // With the bar always shown, the wrapping width does not jump when the text outgrows the
    // window.
    DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    LabelSorokSzama = new QLabel(this);
    SugoBtn = new QPushButton(QStringLiteral("Segítség [F1]"), this);
    RendbenBtn = new QPushButton(QStringLiteral("&Rendben"), this);
    MegseBtn = new QPushButton(QStringLiteral("Mégse"), this);
    // Push buttons in a dialog are auto-default, and Enter would press the focused one. With that
    // off only RendbenBtn can answer Enter as the default button, and not even that while
    // Futas.EnterNavigacio is on.
    for (QPushButton *button : {SugoBtn, RendbenBtn, MegseBtn})
        button->setAutoDefault(false);
    RendbenBtn->setDefault(!Futas.EnterNavigacio);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LabelSorokSzama);
    buttons->addStretch();
    buttons->addWidget(SugoBtn);
    buttons->addWidget(RendbenBtn);
    buttons->addWidget(MegseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(DBRichEdit1, 1);
    layout->addLayout(buttons);

    // AlignAbsolute keeps left and right literal; without it they would change sides in a
    // right-to-left paragraph.
    connect(ActBalraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(ActKozepreIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignHCenter); });
    connect(ActJobbraIgazit, &QAction::triggered, this, [this] { Igazitas(Qt::AlignRight | Qt::AlignAbsolute); });
    // The new state comes from the text, not from the action, which has already flipped its own
    // check mark when triggered arrives. Weights above Normal count as bold: a half-bold text of
    // weight 600 goes to Normal, not to Bold.
    connect(ActBold, &QAction::triggered, this, [this] {
        QTextCharFormat format;
        format.setFontWeight(DBRichEdit1->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
        Formazas(format);
    });
    connect(ActItalic, &QAction::triggered, this, [this] {
        QTextCharFormat format;
        format.setFontItalic(!DBRichEdit1->currentCharFormat().fontItalic());
        Formazas(format);
    });
    connect(ActUnderline, &QAction::triggered, this, [this] {
        QTextCharFormat format;
        format.setFontUnderline(!DBRichEdit1->currentCharFormat().fontUnderline());
        Formazas(format);
    });
    connect(ActStikeOut, &QAction::triggered, this, [this] {
        QTextCharFormat format;
        format.setFontStrikeOut(!DBRichEdit1->currentCharFormat().fontStrikeOut());
        Formazas(format);
    });
    connect(ActBetuSzin, &QAction::triggered, this, &TMemoSzerkesztForm::BetuSzin);
    connect(ActCut, &QAction::triggered, DBRichEdit1, &QTextEdit::cut);
    connect(ActCopy, &QAction::triggered, DBRichEdit1, &QTextEdit::copy);
    connect(ActPaste, &QAction::triggered, DBRichEdit1, &QTextEdit::paste);
    // This also fires when EszkoztarFrissites moves the box to another size; Formazas drops that
    // call.
    connect(BetumeretCombo, &QComboBox::currentTextChanged, this, [this](const QString &size) {
        QTextCharFormat format;
        format.setFontPointSize(size.toInt());
        Formazas(format);
    });
    connect(BetutipusCombo, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        QTextCharFormat format;
        format.setFontFamilies(QStringList{font.family()});
        Formazas(format);
    });
    // Both signals are needed: the caret may enter a paragraph of another alignment while the
    // character format stays the same.
    connect(DBRichEdit1, &QTextEdit::cursorPositionChanged, this, &TMemoSzerkesztForm::EszkoztarFrissites);
    connect(DBRichEdit1, &QTextEdit::currentCharFormatChanged, this, &TMemoSzerkesztForm::EszkoztarFrissites);
    connect(DBRichEdit1, &QTextEdit::textChanged, this, &TMemoSzerkesztForm::SorokSzamaFrissites);
    connect(RendbenBtn, &QPushButton::clicked, this, &TMemoSzerkesztForm::Rendben);
    connect(MegseBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SugoBtn, &QPushButton::clicked, this, [] { HelpTemakor(QStringLiteral("megjegyzesszerkesztes.htm")); });
    // Ctrl+A underlines, not selects all.
    ParancsBillentyukElsobbsege(this);
}

void TMemoSzerkesztForm::SzinekBeallitasa()
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Futas.HatterSzin);
    setPalette(palette);
    GombokStilusa(this);
}

// The constructor runs before MegjegyzesSzerkesztes puts the note's document in, so the toolbar
// and the line count are read here, at the first showing only.
void TMemoSzerkesztForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_elsoMegjelenes)
        return;
    m_elsoMegjelenes = false;
    AblakMeretBetoltes(this);
    SkalazottMinimumMeret(this, 800, 599);
    AblakElhelyezes(this);
    EszkoztarFrissites();
    SorokSzamaFrissites();
    DBRichEdit1->setFocus();
}

void TMemoSzerkesztForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A new width wraps the text differently, which changes the count without any textChanged.
    SorokSzamaFrissites();
}

void TMemoSzerkesztForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HelpTemakor(QStringLiteral("megjegyzesszerkesztes.htm"));
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        Rendben();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting and rejecting both end here, so the window size is saved either way.
void TMemoSzerkesztForm::done(int result)
{
    AblakMeretMentes(this);
    QDialog::done(result);
}

void TMemoSzerkesztForm::EszkoztarFrissites()
{
    // Setting the two boxes emits their change signals, which would format the text with the
    // values just read from it. The guard clears the flag on leaving the method.
    m_frissites = true;
    const auto clear = qScopeGuard([this] { m_frissites = false; });
    const Qt::Alignment alignment = DBRichEdit1->alignment();
    ActKozepreIgazit->setChecked(alignment & Qt::AlignHCenter);
    ActJobbraIgazit->setChecked(alignment & Qt::AlignRight);
    // Whatever is neither centred nor right shows as left, justified text included.
    ActBalraIgazit->setChecked(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)));
    const QTextCharFormat format = DBRichEdit1->currentCharFormat();
    ActBold->setChecked(format.fontWeight() > QFont::Normal);
    ActItalic->setChecked(format.fontItalic());
    ActUnderline->setChecked(format.fontUnderline());
    ActStikeOut->setChecked(format.fontStrikeOut());
    const QStringList families = format.fontFamilies().toStringList();
    const bool selected = DBRichEdit1->textCursor().hasSelection();
    // The family of the format counts only for a selection; otherwise the box shows the edit's own
    // font.
    BetutipusCombo->setCurrentFont(QFont(selected && !families.isEmpty() ? families.first() : DBRichEdit1->font().family()));
    // A format without a size of its own gives 0 here, and the document's default size is used. A
    // size of 10.5 rounds to 11; 13 is not in the list, so the box stays as it was.
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : DBRichEdit1->document()->defaultFont().pointSizeF();
    const int index = BetumeretCombo->findText(QString::number(qRound(size)));
    if (index >= 0)
        BetumeretCombo->setCurrentIndex(index);
}

void TMemoSzerkesztForm::SorokSzamaFrissites()
{
    // Lines as shown, wrapped at the edit's width; an empty last line does not count.
    QTextDocument *document = DBRichEdit1->document();
    // The layout is built lazily; asking for the size finishes it, or blocks not yet laid out
    // would report no lines.
    document->documentLayout()->documentSize();
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout()->lineCount());
    // A block's length includes its separator, so 1 means empty. "a", "b" and an empty last
    // paragraph count 3 - 1 = 2, and an empty note gives 0.
    if (document->lastBlock().length() <= 1)
        --lines;
    LabelSorokSzama->setText(QStringLiteral("Sorok száma: %1").arg(lines));
}

void TMemoSzerkesztForm::Igazitas(Qt::Alignment alignment)
{
    if (m_frissites)
        return;
    DBRichEdit1->setAlignment(alignment);
    // A change of alignment alone need not raise either of the signals the toolbar follows, so it
    // is refreshed directly.
    EszkoztarFrissites();
}

void TMemoSzerkesztForm::Formazas(const QTextCharFormat &format)
{
    if (m_frissites)
        return;
    // Merging touches only the properties set in format: making a selection bold keeps its colours
    // and sizes.
    DBRichEdit1->mergeCurrentCharFormat(format);
    EszkoztarFrissites();
}

void TMemoSzerkesztForm::BetuSzin()
{
    const QColor color = ui::colorDialogs().color(this, DBRichEdit1->textColor());
    // An invalid colour means none was chosen, and the text stays as it is.
    if (!color.isValid())
        return;
    // A selection takes the colour; without one it becomes the colour of what is typed next.
    DBRichEdit1->setTextColor(color);
    EszkoztarFrissites();
}

void TMemoSzerkesztForm::Rendben()
{
    // The focus passes through the edit to the button, so the field that held it loses it before
    // the dialog closes, also when F10 was pressed and nothing was clicked.
    DBRichEdit1->setFocus();
    RendbenBtn->setFocus();
    accept();
}

void DuplaKattintasraSzerkesztes(QTextEdit *edit, QWidget *fokusz)
{
    edit->viewport()->installEventFilter(new DuplaKattintasFigyelo(edit, fokusz));
}

void MegjegyzesSzerkesztes(QTextEdit *edit)
{
    QTextDocument *document = edit->document();
    // Taken before the dialog opens, since from then on typing changes this same document.
    const QString kept = document->toHtml();
    const QFont defaultFont = document->defaultFont();
    {
        TMemoSzerkesztForm form(edit->window());
        QFont font = form.DBRichEdit1->font();
        font.setFamily(edit->font().family());
        // Set while the form still has its own empty document: an edit passes its font on to its
        // document as the default font, and here that must not be the note's.
        form.DBRichEdit1->setFont(font);
        // The editor works on the very text that edit shows.
        form.DBRichEdit1->setDocument(document);
        if (form.exec() != QDialog::Accepted)
            RichTextBetoltes(document, kept);
    }
    // Showing the document in the form may have changed its default font, so it is put back once
    // the form is destroyed, after accepting as well.
    document->setDefaultFont(defaultFont);
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
}
