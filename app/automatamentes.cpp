// The automatic backup of the company in use at exit and before a company switch.
#include "app/main.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"
#include "core/dmunit.h"
#include "app/cegek.h"
#include "platform/db/query.h"
#include "platform/system/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

void TMainForm::Automatamentes(int CegId)
{
    // Whatever fails here, the exit or the company switch goes on without a word.
    try {
        const int mod = BeallitasOlvasEgesz(Beall::AutomataMentes, 0, 2);
        if (!SzerverGepen(Futas.SzerverNev) || mod == 0)
            return;
        QString mappa = BeallitasOlvas(Beall::AutomataMentesUtvonal);
        if (mappa.trimmed().isEmpty())
            mappa = AutomatikusMentesAlapHelye();
        if (!QFileInfo(mappa).isDir() && !QDir().mkpath(mappa))
            return;
        QSqlQuery ceg = db::exec(DataModule1->RendszerConnection(), QStringLiteral("select cegnev from cegek where id=?"), {CegId});
        if (!ceg.next())
            return;
        const QString cegnev = ceg.value(0).toString();
        const QDate ma = sys::today();
        const QDir konyvtar(mappa);
        const QString fajl = konyvtar.filePath(AutomataMentesFajl(cegnev, ma));
        if (QFileInfo::exists(fajl) && mod != 2)
            return;
        TCegekForm rejtett(this);
        if (!rejtett.AdatbazisMentes(fajl, false, QLatin1Char('_') + DatumSzamjegyek(ma), CegId))
            return;
        // Today's backup counts first; the newest older ones of the last year stay up to the limit.
        const int megtartando = BeallitasOlvasEgesz(Beall::AutomataMentesFajlok, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (megtartando <= 0)
            return;
        int darab = 1;
        for (int nap = 1; nap <= 365; ++nap) {
            const QString regi = konyvtar.filePath(AutomataMentesFajl(cegnev, ma.addDays(-nap)));
            if (!QFileInfo::exists(regi) || ++darab <= megtartando)
                continue;
            QFile::remove(regi);
            QFile::remove(InformaciosFajlNev(regi, false));
        }
    } catch (const std::exception &) {
    }
}
