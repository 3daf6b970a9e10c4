#pragma once

#include <QString>

// The two settings stores of a workstation on QSettings: one per installation (system scope) and
// one per user (user scope, one group per section), both under the organisation and application
// names the program gives QCoreApplication at start-up.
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

// Why a password was not taken from the store's file.
struct SecretRefusal {
    enum class Reason {
        None,
        OpenToOthers,   // other accounts can read or write the file
        Unreadable,     // the file, or a folder on its way, is closed to this account
    };
    Reason reason = Reason::None;
    QString file;
};

// A password. It is read only from a file that other accounts (neither its owner nor its group)
// can neither read nor write; from any other file, and from a file this account cannot read,
// defaultValue comes back and refusal, when given, says why and names the file.
QString readSecret(Scope scope, const QString &section, const QString &name, const QString &defaultValue,
                   SecretRefusal *refusal = nullptr);
// Writes a password as write does, and closes the file to other accounts from its creation on.
bool writeSecret(Scope scope, const QString &section, const QString &name, const QString &value);

} // namespace settings
