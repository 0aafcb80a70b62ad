/*
 * Defines the storage behind the catalogue's shared tables; as globals they start zeroed, and the
 * start-up calls fill them.
 */
#include "catalogue/catalogue.h"

unit_type unit_types[UNIT_TYPE_COUNT];
weapon_type weapon_types[WEAPON_TYPE_COUNT];

const char* weapon_class_names[WEAPON_CLASS_NAME_COUNT];
const char* control_names[CONTROL_NAME_COUNT];
const char* target_names[TARGET_NAME_COUNT];
const char* armor_names[ARMOR_NAME_COUNT];
const char* role_names[ROLE_NAME_COUNT];

int32_t plane_list[1000];
int32_t plane_count;
