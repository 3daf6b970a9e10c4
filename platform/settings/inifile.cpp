/*
 * Keeps INI text in memory as an ordered list of sections, each an ordered list of key and value
 * pairs, searched from the front by exact, case-sensitive name. Lines read by load go through
 * setValue, so a file follows the same replace-or-append rule as values set in code. Lookups work
 * on the list that section returns, and save writes what text builds.
 */
#include "platform/settings/inifile.h"

#include <QFile>
#include <QSaveFile>

namespace settings {

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    auto s = std::find_if(m_sections.begin(), m_sections.end(), [&](const Section &x) { return x.name == section; });
    if (s == m_sections.end()) {
        m_sections.append(Section{section, {}});
        // Appending may move the list's storage, so the iterator is taken afresh.
        s = m_sections.end() - 1;
    }
    for (auto &entry : s->entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    s->entries.append({key, value});
}

QList<QPair<QString, QString>> IniFile::section(const QString &name) const
{
    for (const Section &s : m_sections)
        if (s.name == name)
            return s.entries;
    return {};
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const auto entries = this->section(section);
    return std::any_of(entries.begin(), entries.end(), [&](const auto &e) { return e.first == key; });
}

// A key stored with an empty value returns that empty value, not the default.
QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    for (const auto &entry : this->section(section))
        if (entry.first == key)
            return entry.second;
    return defaultValue;
}

QByteArray IniFile::text() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const auto &entry : s.entries)
            out += entry.first + QLatin1Char('=') + entry.second + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return out.toUtf8();
}

bool IniFile::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text();
    if (file.write(bytes) != bytes.size()) {
        // A short write must not replace the old file; only commit puts the new one in place.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Cleared only once the file is open, so a failed open leaves the earlier contents.
    m_sections.clear();
    QString current;
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Also drops the carriage return left by splitting at the newline.
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            inSection = true;
            continue;
        }
        // The first "=" divides the line: "a=b=c" gives key "a" and value "b=c". A line with
        // nothing before it is skipped.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq <= 0 || line.startsWith(QLatin1Char(';')))
            continue;
        setValue(current, line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return file.error() == QFile::NoError;
}

} // namespace settings
