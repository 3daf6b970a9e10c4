/*
 * Holds the run's shared state and converts colours, and looks up this computer's default
 * warehouse.
 */
#include "core/futasiallapot.h"

#include "core/beallitaskulcsok.h"
#include "core/common.h"

FutasiAllapot Futas;

QColor WindowsSzin(int value)
{
    // For example, 0x0080FF gives red 255, green 128, blue 0.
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

QString AktGepRaktarKulcs()
{
    // The company id ends the key, so each company has its own.
    return Beall::AlapertelmezettRaktar.Kulcs() + QString::number(Futas.AktCegID);
}

int AktGepRaktarID()
{
    return RegOlvas(true, Beall::AlapertelmezettRaktar.Szekcio(), AktGepRaktarKulcs(), Beall::AlapertelmezettRaktar.Alap()).toInt();
}
