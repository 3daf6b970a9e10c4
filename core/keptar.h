#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

// The image store: the named pictures that windows put on their buttons and headers.
class TKepTarForm {
public:
    TKepTarForm();

    // The picture of that name; a null pixmap for an unknown name.
    QPixmap Kep(const QString &name) const;
    QIcon Ikon(const QString &name) const;
    QStringList Nevek() const;

private:
    QHash<QString, QPixmap> m_kepek;
};

extern TKepTarForm *KepTarForm;
