/*
 * Lays out groups of controls in as many lines as the width demands. Measuring and placing share
 * elrendezes: heightForWidth calls it without a rectangle, setGeometry with one, so the height
 * promised to the parent layout agrees with the one used. It first splits the visible groups into
 * lines by their least widths, then gives out the width of each line, and only then asks for
 * heights. Empty groups take neither room nor a gap. The layout owns its items and deletes them.
 */
#include "core/widgets/tordelosor.h"

#include <QWidget>

namespace {

// The gap between two groups of a line, and between two lines.
constexpr int CsoportKoz = 16;
constexpr int SorKoz = 4;

} // namespace

TordeloSor::TordeloSor(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

TordeloSor::~TordeloSor()
{
    // QLayout does not delete the items of a subclass. takeAt removes each item from the list
    // before its deletion and ends the loop with null once the list is empty.
    while (QLayoutItem *elem = takeAt(0))
        delete elem;
}

void TordeloSor::csoportBeszuras(int index, QLayout *csoport, bool nyulik)
{
    // Makes this layout the parent of the group, so that the group's widgets come under the widget
    // this layout manages.
    addChildLayout(csoport);
    m_csoportok.insert(index < 0 ? m_csoportok.size() : index, {csoport, nyulik});
    invalidate();
}

void TordeloSor::addItem(QLayoutItem *item)
{
    m_csoportok.append({item, false});
}

QLayoutItem *TordeloSor::itemAt(int index) const
{
    return index >= 0 && index < m_csoportok.size() ? m_csoportok.at(index).elem : nullptr;
}

QLayoutItem *TordeloSor::takeAt(int index)
{
    return index >= 0 && index < m_csoportok.size() ? m_csoportok.takeAt(index).elem : nullptr;
}

int TordeloSor::count() const
{
    return int(m_csoportok.size());
}

QSize TordeloSor::sizeHint() const
{
    QSize meret;
    for (const Csoport &cs : m_csoportok) {
        if (cs.elem->isEmpty())
            continue;
        const QSize elem = cs.elem->sizeHint();
        meret.setWidth(meret.width() + (meret.width() > 0 ? CsoportKoz : 0) + elem.width());
        meret.setHeight(qMax(meret.height(), elem.height()));
    }
    return meret;
}

QSize TordeloSor::minimumSize() const
{
    int szelesseg = 0;
    for (const Csoport &cs : m_csoportok)
        if (!cs.elem->isEmpty())
            szelesseg = qMax(szelesseg, cs.elem->minimumSize().width());
    // The least width is that of the widest single group, since lines can break between groups;
    // the height is the one needed when wrapped to that width.
    return {szelesseg, heightForWidth(szelesseg)};
}

Qt::Orientations TordeloSor::expandingDirections() const
{
    return Qt::Horizontal;
}

bool TordeloSor::hasHeightForWidth() const
{
    return true;
}

int TordeloSor::heightForWidth(int width) const
{
    return elrendezes(width, nullptr);
}

void TordeloSor::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    elrendezes(rect.width(), &rect);
}

namespace {

int ElemMagassag(const QLayoutItem *elem, int width)
{
    return elem->hasHeightForWidth() ? elem->heightForWidth(width) : elem->sizeHint().height();
}

} // namespace

int TordeloSor::elrendezes(int width, const QRect *rect) const
{
    // Lines of groups at their own width; a group goes on the next line when its least width does
    // not fit after the others.
    QList<QList<const Csoport *>> sorok(1);
    // x estimates the width taken on the current line. With width 300, a first group of 180 and a
    // second of least width 100, 180 + 16 + 100 = 296 still fits; at width 290 the second would
    // open a new line.
    int x = 0;
    for (const Csoport &cs : m_csoportok) {
        if (cs.elem->isEmpty())
            continue;
        const int kell = cs.elem->minimumSize().width();
        if (!sorok.last().isEmpty() && x + CsoportKoz + kell > width) {
            sorok.append(QList<const Csoport *>());
            x = 0;
        }
        x += (sorok.last().isEmpty() ? 0 : CsoportKoz) + qMax(kell, qMin(cs.elem->sizeHint().width(), width - x));
        sorok.last().append(&cs);
    }
    int y = 0;
    for (const QList<const Csoport *> &sor : std::as_const(sorok)) {
        if (sor.isEmpty())
            continue;
        // Each group gets its own width, at least its least; the stretching one the rest of the line.
        QList<int> szelessegek;
        // The gaps are set aside first, then each group takes up to its preferred width. In the
        // example 284 remain: the first group gets 180, and the second, preferring 150, gets the
        // remaining 104.
        int maradek = width - CsoportKoz * int(sor.size() - 1);
        for (const Csoport *cs : sor) {
            szelessegek << qMax(cs->elem->minimumSize().width(), qMin(cs->elem->sizeHint().width(), maradek));
            maradek -= szelessegek.last();
        }
        for (qsizetype i = 0; i < sor.size(); ++i)
            if (sor.at(i)->nyulik && maradek != 0) {
                // Only the first stretching group of a line gets the rest. The rest is negative
                // when a lone group is wider than the line, and the least width then still holds.
                szelessegek[i] = qMax(sor.at(i)->elem->minimumSize().width(), szelessegek.at(i) + maradek);
                break;
            }
        // Heights come after the final widths, because a wrapping text needs fewer lines in a
        // wider group. The whole line takes the tallest group's height.
        int magassag = 0;
        for (qsizetype i = 0; i < sor.size(); ++i)
            magassag = qMax(magassag, ElemMagassag(sor.at(i)->elem, szelessegek.at(i)));
        if (rect) {
            int bal = rect->x();
            for (qsizetype i = 0; i < sor.size(); ++i) {
                sor.at(i)->elem->setGeometry(QRect(bal, rect->y() + y, szelessegek.at(i), magassag));
                bal += szelessegek.at(i) + CsoportKoz;
            }
        }
        y += magassag + SorKoz;
    }
    // Drops the gap added after the last line: lines of 24 and 30 bring y to 62, and the height is
    // 58. With no visible group the result is 0, not -4.
    return qMax(0, y - SorKoz);
}
