#pragma once

#include <typeindex>
#include <typeinfo>

// Windows and stores of which the run keeps one instance that other code finds by its class (the
// main window, the preview, the progress window, the registers and reports brought to the front
// when opened again: HACKING.md lists them). Such a class derives from EgyPeldanyos<itself>, after
// its QObject base; EgyPeldany<T>() returns the one made last that still lives, or nullptr.
namespace egypeldany {
void Felvetel(std::type_index osztaly, const void *peldany);
void Torles(std::type_index osztaly, const void *peldany);
const void *Legutobbi(std::type_index osztaly);
} // namespace egypeldany

template <class T>
class EgyPeldanyos {
protected:
    EgyPeldanyos() { egypeldany::Felvetel(typeid(T), this); }
    ~EgyPeldanyos() { egypeldany::Torles(typeid(T), this); }
    EgyPeldanyos(const EgyPeldanyos &) = delete;
    EgyPeldanyos &operator=(const EgyPeldanyos &) = delete;
};

template <class T>
T *EgyPeldany()
{
    // The registry holds the EgyPeldanyos part; the whole object is cast only once it is built.
    auto *resz = static_cast<const EgyPeldanyos<T> *>(egypeldany::Legutobbi(typeid(T)));
    return resz ? static_cast<T *>(const_cast<EgyPeldanyos<T> *>(resz)) : nullptr;
}
