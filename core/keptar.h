#pragma once

#include "core/egypeldany.h"

#include <QHash>
#include <QPixmap>
#include <QString>

// The image store: the named pictures that windows put on their buttons and headers.
class TKepTarForm : public EgyPeldanyos<TKepTarForm> {
public:
    TKepTarForm();

    // The picture of that name; a null pixmap for an unknown name.
    QPixmap Kep(const QString &name) const;
    QIcon Ikon(const QString &name) const;
    QStringList Nevek() const;

private:
    QHash<QString, QPixmap> m_kepek;
};

// The picture and the icon of that name from the run's image store; null while there is none.
QPixmap TarKep(const QString &name);
QIcon TarIkon(const QString &name);
