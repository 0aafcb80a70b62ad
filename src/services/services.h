// Layer 2 of 8, services: includes only platform.
// Start-up services: configuration, log, language table, file lists, music list and timer,
// the pointer animation, the game timer, the loaded data files, picture files and the way out.
#pragma once
#include "services/config.h"
#include "services/cursor.h"
#include "services/datafile_check.h"
#include "services/exit.h"
#include "services/files.h"
#include "services/format_text.h"
#include "services/game_timer.h"
#include "services/language.h"
#include "services/log.h"
#include "services/music_list.h"
#include "services/music_timer.h"
#include "services/picture_files.h"
#include "services/resources.h"
