#pragma once

// Lists of ids: parameter ids, string ids or tags, ended by a zero id, and the reference
// numbers that stand for them in the fields of a parameter record.

#include <cstdint>

#include "params/param_record.h"  // IdList

// The reference number that stands for a list in a record field (lo of a PT_ENUM, value of
// a PT_PAGE, a PC_LO change argument); built-in lists have fixed numbers, other lists are
// numbered when first seen. 0 stands for no list.
std::uint32_t IdListReference(IdList list);
IdList IdListOfReference(std::uint32_t reference);

int IdListLength(IdList list);
int IdListIndexOf(IdList list, std::uint32_t id);
std::uint32_t IdListAt(IdList list, int index);

// Forgets the lists numbered since host start.
void ResetIdLists();
