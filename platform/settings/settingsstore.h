#pragma once

#include <QString>

// The two settings stores of a workstation on QSettings: one per installation (system scope) and
// one per user (user scope, one group per section), both under the organisation "KALVORENTA" and
// the application "Dulvemo".
namespace settings {

enum class Scope { System, User };

// Points both scopes at files under folder (tests use a temporary folder); an empty folder
// restores the platform's own locations.
void setBaseFolder(const QString &folder);

// The value called name in section (empty = the top of the store); defaultValue when absent.
// A value that exists is returned as stored, even when empty. Nothing is created by a read.
QString read(Scope scope, const QString &section, const QString &name, const QString &defaultValue, bool *found = nullptr);

// Writes the value; false when the store could not be written (for example no right to the
// installation store). The store's file keeps its mode and group, whoever writes it.
bool write(Scope scope, const QString &section, const QString &name, const QString &value);

// A password. It is read only from a file that other accounts (neither its owner nor its group)
// can neither read nor write; from any other file defaultValue comes back, and exposedFile, when
// given, names the file.
QString readSecret(Scope scope, const QString &section, const QString &name, const QString &defaultValue,
                   QString *exposedFile = nullptr);
// Writes a password as write does, and closes the file to other accounts from its creation on.
bool writeSecret(Scope scope, const QString &section, const QString &name, const QString &value);

} // namespace settings
