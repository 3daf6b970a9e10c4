#include "platform/settings/settingsstore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace settings {

namespace {

QString &baseFolder()
{
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> open(Scope scope)
{
    const QSettings::Scope qscope = scope == Scope::System ? QSettings::SystemScope : QSettings::UserScope;
    if (!baseFolder().isEmpty()) {
        const QString sub = scope == Scope::System ? QStringLiteral("/system") : QStringLiteral("/user");
        return std::make_unique<QSettings>(baseFolder() + sub + QLatin1String("/KALVORENTA/Dulvemo.conf"), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(QSettings::NativeFormat, qscope, QStringLiteral("KALVORENTA"), QStringLiteral("Dulvemo"));
}

// A section may end in a separator; both spellings address the same group.
QString key(const QString &section, const QString &name)
{
    QString group = section;
    while (group.endsWith(QLatin1Char('\\')) || group.endsWith(QLatin1Char('/')))
        group.chop(1);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

} // namespace

void setBaseFolder(const QString &folder)
{
    baseFolder() = folder;
}

QString read(Scope scope, const QString &section, const QString &name, const QString &defaultValue, bool *found)
{
    const auto store = open(scope);
    const QString k = key(section, name);
    const bool exists = store->contains(k);
    if (found)
        *found = exists;
    return exists ? store->value(k).toString() : defaultValue;
}

bool write(Scope scope, const QString &section, const QString &name, const QString &value)
{
    const auto store = open(scope);
    if (!store->isWritable())
        return false;
    store->setValue(key(section, name), value);
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace settings
