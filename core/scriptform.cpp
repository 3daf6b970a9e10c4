/*
 * Reads the SQL scripts compiled into the program once, in the constructor, and hands them out by
 * name as lists of lines.
 */
#include "core/scriptform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The scripts are compiled in from core/schema, one file per script, named after it.
const QString ScriptKonyvtar = QStringLiteral(":/schema");
}

TScriptForm::TScriptForm()
{
    const QStringList files = QDir(ScriptKonyvtar).entryList({QStringLiteral("*.sql")}, QDir::Files);
    for (const QString &fileName : files) {
        QFile file(ScriptKonyvtar + QLatin1Char('/') + fileName);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Only the last suffix is cut off, so a.b.sql is stored as a.b.
        m_scriptek.insert(QFileInfo(fileName).completeBaseName(), QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
    }
}

QStringList TScriptForm::Script(const QString &name) const
{
    // Where asserts are compiled out, an unknown name gives an empty list.
    Q_ASSERT_X(m_scriptek.contains(name), "TScriptForm::Script", qPrintable(name));
    return m_scriptek.value(name);
}
