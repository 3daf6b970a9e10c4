#pragma once

#include <QList>
#include <QPair>
#include <QString>

// An INI text kept in the order it was written: sections in the order they first appear, keys in
// the order they were set, both exactly as given (QSettings sorts and escapes them). UTF-8.
namespace settings {

class IniFile {
public:
    // Sets the value; a new section goes to the end, a new key to the end of its section.
    void setValue(const QString &section, const QString &key, const QString &value);
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool contains(const QString &section, const QString &key) const;
    // The keys and values of a section in file order (empty when the section is absent).
    QList<QPair<QString, QString>> section(const QString &name) const;

    QByteArray text() const;
    // Writes the whole file under a temporary name and renames it into place: either the new file
    // or the old one stands afterwards. False when it could not be written.
    bool save(const QString &path) const;
    // Reads a file; false when it cannot be read. A line without "=" outside a section header is
    // ignored; blanks around keys and values are dropped.
    bool load(const QString &path);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    QList<Section> m_sections;
};

} // namespace settings
