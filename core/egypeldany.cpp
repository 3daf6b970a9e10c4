/*
 * Keeps living objects by class: a constructor adds its own, a destructor takes it out, and a
 * lookup gives the one added last, so an older instance is found again when a newer one goes.
 */
#include "core/egypeldany.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Each class's living instances in the order they were made.
std::unordered_map<std::type_index, std::vector<const void *>> &Peldanyok()
{
    static std::unordered_map<std::type_index, std::vector<const void *>> peldanyok;
    return peldanyok;
}

} // namespace

namespace egypeldany {

void Felvetel(std::type_index osztaly, const void *peldany)
{
    Peldanyok()[osztaly].push_back(peldany);
}

void Torles(std::type_index osztaly, const void *peldany)
{
    const auto it = Peldanyok().find(osztaly);
    if (it == Peldanyok().end())
        return;
    std::erase(it->second, peldany);
    // No empty list stays in the map, so back() in Legutobbi is valid.
    if (it->second.empty())
        Peldanyok().erase(it);
}

const void *Legutobbi(std::type_index osztaly)
{
    const auto it = Peldanyok().find(osztaly);
    return it == Peldanyok().end() ? nullptr : it->second.back();
}

} // namespace egypeldany
