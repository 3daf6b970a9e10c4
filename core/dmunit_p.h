#pragma once

#include <QString>

class QLabel;

// What the data module's files share among themselves.

// The server's maintenance database plays the part of "master".
extern const QString MesterAdatbazis;

// Shows a start-up step's text in status (when given) and repaints.
void Allapot(QLabel *status, const QString &text);

// A Yes/No question whose default is No.
bool IgenNemKerdes(const QString &caption, const QString &text);

