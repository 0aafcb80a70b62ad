// Layer 3 of 8, catalogue: includes only platform and services.
// The catalogue: the built-in unit types (aircraft, decoys, buildings, defences, ships) and
// weapon types, their enumerations and name tables, and what start-up does with them.
#pragma once
#include "catalogue/buildings.h"
#include "catalogue/craft_media.h"
#include "catalogue/export_html.h"
#include "catalogue/start_up.h"
#include "catalogue/unit_type.h"
#include "catalogue/weapon_media.h"
#include "catalogue/weapon_type.h"
