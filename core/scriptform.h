#pragma once

#include "core/egypeldany.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The store of the SQL scripts that build and upgrade the databases, each kept by its name as a
// list of lines; a line "GO" ends a batch (SQLScriptFuttatas runs them).
class TScriptForm : public EgyPeldanyos<TScriptForm> {
public:
    TScriptForm();
    TScriptForm(const TScriptForm &) = delete;
    TScriptForm &operator=(const TScriptForm &) = delete;

    // The lines of the named script.
    QStringList Script(const QString &name) const;

    // The scratch script that routines fill at run time.
    QStringList CommonSQLMemo;

private:
    QHash<QString, QStringList> m_scriptek;
};

