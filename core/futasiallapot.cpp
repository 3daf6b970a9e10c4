#include "core/futasiallapot.h"

FutasiAllapot Futas;

QColor WindowsSzin(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int WindowsSzinErtek(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QString ProgramVerzioSzoveg()
{
    return QStringLiteral(DULVEMO_VERSION);
}
